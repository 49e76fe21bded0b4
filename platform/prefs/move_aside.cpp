#include "platform/prefs/move_aside.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace manja::prefs {
namespace {

std::string local_timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return std::string(buf, n);
}

// Renames without replacing an existing file; returns 0 or an errno (EEXIST when taken).
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without the no-replace flag: check first (the window is tiny, and only
    // another start of the game in the same second could race us).
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) return ec ? ec.value() : EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Tries "<file>.corrupt-<stamp>", then "-2", "-3"...: `place` returns 0, EEXIST for a name
// that is taken, or another errno that ends the search.
template <class Place>
MoveAsideOutcome keep_under_new_name(const std::filesystem::path& file, Place&& place) {
    MoveAsideOutcome out;
    try {
        std::filesystem::path base = file;
        base += ".corrupt-" + local_timestamp();
        for (int n = 1; n <= 1000; ++n) {
            out.moved_to = base;
            if (n > 1) out.moved_to += "-" + std::to_string(n);
            const int err = place(out.moved_to);
            if (err == 0) {
                out.ok = true;
                return out;
            }
            if (err != EEXIST) {
                out.error = std::error_code(err, std::generic_category()).message();
                return out;
            }
        }
        out.error = "too many files moved aside already";
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

// Writes a new file that must not exist yet; returns 0 or an errno.
int write_new_file(const std::filesystem::path& to, std::string_view bytes) {
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int err = 0;
    while (!bytes.empty() && err == 0) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(to.c_str());
    return err;
}

}  // namespace

MoveAsideOutcome move_aside(const std::filesystem::path& file) {
    return keep_under_new_name(
        file, [&](const std::filesystem::path& to) { return rename_no_replace(file, to); });
}

MoveAsideOutcome copy_aside(const std::filesystem::path& file, std::string_view bytes) {
    return keep_under_new_name(
        file, [&](const std::filesystem::path& to) { return write_new_file(to, bytes); });
}

}  // namespace manja::prefs
