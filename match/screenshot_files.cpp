/*
 * Names the play area's pictures and clears old ones out of a folder, with file system failures
 * reported through error codes.
 */
#include "match/screenshot_files.hpp"

#include <system_error>
#include <vector>

#include "platform/core/log.hpp"

namespace manja::match {

std::string photo_file_name(int n) {
    return "Photo_" + std::to_string(n) + ".png";
}

int delete_png_files(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // Collect first: removing while iterating a directory is unspecified.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The match is exact: "a.PNG" stays, and so does a folder named "a.png".
        if (it->path().extension() == ".png" && it->is_regular_file(ec))
            doomed.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& p : doomed) {
        // remove gives false without an error when the file is already gone; that is neither
        // counted nor logged.
        if (fs::remove(p, ec)) {
            ++removed;
        } else if (ec) {
            log::warning("Could not delete " + p.string() + ": " + ec.message());
        }
    }
    return removed;
}

}  // namespace manja::match
