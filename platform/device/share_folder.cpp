/*
 * Saves a share as a text file and, for pictures, a copy of the image beside it. Both public
 * functions end in save(), which makes the folder, builds a name from the local time and tries
 * numbered variants until one is free. A share is kept whole or given up: when the image cannot be
 * copied, the text file written for it is removed again.
 */
#include "platform/device/share_folder.hpp"

#include "platform/core/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

namespace manja::device {
namespace {

// Bounds the search for a free name; the last one tried ends in "-10000".
constexpr int kMaxAttempts = 10000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "share-20240131-154502", so files sort by the time they were shared.
std::string time_stem() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "share-%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Subject "A" and text "B" give "A", an empty line, then "B" and a newline. Without a subject the
// text comes first, with no blank line above it.
std::string contents(std::string_view subject, std::string_view text) {
    std::string out;
    if (!subject.empty()) {
        out.append(subject);
        out.append("\n\n");
    }
    out.append(text);
    out.push_back('\n');
    return out;
}

// Creates "<stem>.txt" only when no such file exists yet ("x" opens with O_EXCL), so two shares
// in the same second, or from two running games, never write over each other.
File create_new(const std::filesystem::path& path) {
    return File(std::fopen(path.c_str(), "wx"));
}

// The flush pushes buffered bytes out here, so that an error such as a full disk is seen while the
// result can still be reported.
bool write_all(std::FILE* f, const std::string& data) {
    return std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0;
}

// The first attempt has no number and the second gets "-2": attempt 1 with ".txt" turns
// "share-20240131-154502" into "share-20240131-154502-2.txt".
std::filesystem::path candidate(const std::filesystem::path& folder, const std::string& stem,
                                int attempt, std::string_view suffix) {
    std::string name = stem;
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    name.append(suffix);
    return folder / name;
}

// A folder that already exists is no error, so this can run before every share.
bool ensure_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::error("Cannot create " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// A null image means a text share. The time stem is taken once, so all attempts differ only in
// their number.
std::optional<SharedFiles> save(const std::filesystem::path& folder,
                                const std::filesystem::path* image, std::string_view subject,
                                std::string_view text) {
    if (!ensure_folder(folder)) return std::nullopt;
    const std::string stem = time_stem();
    const std::string body = contents(subject, text);
    // The original extension is kept: "cat.png" gives the suffix "-image.png".
    const std::string image_suffix = image ? "-image" + image->extension().string() : "";

    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        SharedFiles files;
        files.text = candidate(folder, stem, attempt, ".txt");
        File out = create_new(files.text);
        if (!out) {
            std::error_code ec;
            // Only an existing file is worth another attempt; a cause such as missing write
            // permission would fail for every name.
            if (std::filesystem::exists(files.text, ec)) continue;  // taken: try the next name
            log::error("Cannot write " + files.text.string());
            return std::nullopt;
        }
        const bool written = write_all(out.get(), body);
        // Closed before the file may be removed or returned to the caller.
        out.reset();
        if (!written) {
            log::error("Cannot write " + files.text.string());
            std::error_code ignored;
            // The exclusive open proved that this call created the file, so no earlier share is
            // deleted.
            std::filesystem::remove(files.text, ignored);
            return std::nullopt;
        }
        if (!image) return files;

        files.image = candidate(folder, stem, attempt, image_suffix);
        std::error_code ec;
        // Without overwrite options the copy refuses an existing target.
        std::filesystem::copy_file(*image, files.image, std::filesystem::copy_options::none, ec);
        if (!ec) return files;
        std::error_code ignored;
        std::filesystem::remove(files.text, ignored);
        // The image name is taken although the text name was free. Both move on to the next
        // number, so the pair keeps matching names.
        if (ec == std::errc::file_exists) continue;
        log::error("Cannot copy " + image->string() + ": " + ec.message());
        return std::nullopt;
    }
    log::error("No free file name in " + folder.string());
    return std::nullopt;
}

}  // namespace

std::optional<SharedFiles> save_shared_text(const std::filesystem::path& folder,
                                            std::string_view subject, std::string_view text) {
    return save(folder, nullptr, subject, text);
}

std::optional<SharedFiles> save_shared_image(const std::filesystem::path& folder,
                                             const std::filesystem::path& image,
                                             std::string_view subject, std::string_view text) {
    std::error_code ec;
    // Checked before save() so that a missing picture leaves neither a folder nor a text file
    // behind.
    if (!std::filesystem::is_regular_file(image, ec)) {
        log::error("Nothing to share: " + image.string() + " is not a file");
        return std::nullopt;
    }
    return save(folder, &image, subject, text);
}

}  // namespace manja::device
