/*
 * Converts between RGBA pictures in memory and image files through stb. Writing encodes the whole
 * PNG into memory first and only then touches the disk, going through a temporary file that is
 * renamed over the target. Reading loads the whole file and hands it to the same decoder that
 * takes bytes from memory. The reading and writing functions report failure by their return value,
 * with the reason in `error`.
 */
#include "platform/render/png.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>

namespace manja::render {
namespace {

// stb may hand over the PNG in several pieces, so each call appends; `context` is the output
// vector passed by encode_png.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<std::uint8_t> encode_png(const art::Image& image) {
    std::vector<std::uint8_t> out;
    // stb reads width * height * 4 bytes without knowing the buffer's size, so a short buffer is
    // refused here: 2 x 3 pixels need 24 bytes.
    if (image.empty() || image.pixels.size() < std::size_t(image.width) * image.height * 4) {
        return out;
    }
    stbi_write_png_to_func(append_bytes, &out, image.width, image.height, 4, image.pixels.data(),
                           image.width * 4);
    return out;
}

bool write_png(const std::filesystem::path& path, const art::Image& image, std::string& error) {
    const auto bytes = encode_png(image);
    if (bytes.empty()) {
        error = "nothing to write: the picture is empty";
        return false;
    }
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + path.string();
            return false;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!f) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<art::Image> decode_image(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb takes the length as an int, so anything longer could not be passed on intact.
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "no data" : "file too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the source holds, which the copy of w * h * 4 bytes below
    // relies on; `channels` only receives the source's own count.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not a picture";
        return std::nullopt;
    }
    art::Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(std::size_t(w) * h * 4);
    std::memcpy(img.pixels.data(), data.get(), img.pixels.size());
    return img;
}

std::optional<art::Image> read_image(const std::filesystem::path& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    return decode_image(bytes, error);
}

}  // namespace manja::render
