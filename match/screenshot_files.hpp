#pragma once
// The screenshot files of the play area in the app's private data folder: one "Photo_<n>.png"
// at a time, every older picture removed before a new one is taken.

#include <filesystem>
#include <string>

namespace manja::match {

// "Photo_" + n + ".png".
std::string photo_file_name(int n);

// Deletes every "*.png" directly in `folder`; returns how many went. A missing folder, or a file
// that cannot be removed, is logged and skipped.
int delete_png_files(const std::filesystem::path& folder);

// How many times a screenshot that does not decode is read again before the read-back gives up.
inline constexpr int kScreenshotReadRetries = 30;

}  // namespace manja::match
