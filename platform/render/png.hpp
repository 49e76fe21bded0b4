#pragma once
// PNG files for screen captures and pictures: encode and write with stb_image_write, read and
// decode with stb_image. Decoding accepts any picture stb_image knows and always gives RGBA.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/art/image.hpp"

namespace manja::render {

// An empty vector when the image is empty.
std::vector<std::uint8_t> encode_png(const art::Image& image);
// Writes atomically enough for a reader polling the file: to a temporary name, then renamed.
// False with `error` set when the image is empty or the file cannot be written.
bool write_png(const std::filesystem::path& path, const art::Image& image, std::string& error);

// Nothing when the bytes are not a picture (`error` says why).
std::optional<art::Image> decode_image(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<art::Image> read_image(const std::filesystem::path& path, std::string& error);

}  // namespace manja::render
