#pragma once
// A desktop has no share sheet, so what the player shares is kept as files in a folder the
// player can open and pass on by hand. Every share gets new files; nothing is overwritten.

#include <filesystem>
#include <optional>
#include <string_view>

namespace manja::device {

struct SharedFiles {
    std::filesystem::path text;   // subject and text
    std::filesystem::path image;  // copy of the shared picture; empty for text shares
};

// Each returns the files written, or nothing (after logging why) when the share failed.
std::optional<SharedFiles> save_shared_text(const std::filesystem::path& folder,
                                            std::string_view subject, std::string_view text);
std::optional<SharedFiles> save_shared_image(const std::filesystem::path& folder,
                                             const std::filesystem::path& image,
                                             std::string_view subject, std::string_view text);

}  // namespace manja::device
