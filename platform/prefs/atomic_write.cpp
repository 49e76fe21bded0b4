/*
 * Saves by building the new contents in a temporary file next to the target and renaming it into
 * place. The order of steps carries the guarantee: write, flush, close, rename, then flush the
 * folder, and a failure before the rename leaves the target untouched. The small helpers report
 * errno values, which the public functions turn into text. Saving and probing take their temporary
 * names from temp_path_for, and the cleanup reads the process id back out of such names, so the
 * name format and its parser must change together.
 */
#include "platform/prefs/atomic_write.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace manja::prefs {
namespace {

std::string errno_text(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Closes on scope exit unless closed explicitly, so every early return releases the descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Returns 0 or the errno of a failed close (which can report a lost delayed write).
    int close() {
        // fd_ is cleared before the call, so the destructor cannot close the same number again,
        // even after a failed close. By then another thread may own that number.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int write_all(int fd, std::string_view bytes) {
    // One write may take fewer bytes than asked: if 4096 of 10000 go out, the loop goes on with
    // the remaining 5904. An interrupted call is repeated with the same bytes.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int sync_fd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

WriteOutcome failure(std::string what) {
    return {false, std::move(what)};
}

}  // namespace

std::filesystem::path temp_path_for(const std::filesystem::path& target) {
    static std::atomic<unsigned long> saves{0};
    std::filesystem::path tmp = target;
    // Appends to the file name, so the temporary file stays in the target's folder and the rename
    // stays within one directory. For "prefs" in process 812 the first name is "prefs.tmp-812-1";
    // the atomic counter keeps threads apart.
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++saves);
    return tmp;
}

std::vector<std::filesystem::path> remove_abandoned_temp_files(
    const std::filesystem::path& target) {
    std::vector<std::filesystem::path> removed;
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    // A folder that is missing or cannot be listed sets ec and ends the loop, giving back what was
    // removed so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        bool abandoned = rest.empty();  // the single name older builds used
        if (rest.starts_with('-')) {
            // For "-812-3" the second dash is at 4, so three characters from position 1 give
            // "812". Without a second dash the count is huge and substr stops at the end of the
            // text.
            const std::string_view digits = rest.substr(1, rest.find('-', 1) - 1);
            // Stays 0 when no number is read. Only positive ids may reach kill, which takes 0 and
            // negative values as process groups; signal 0 sends nothing and just tests whether the
            // process exists.
            long pid = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
            // A process that is gone; one we may not signal is alive (another account's).
            abandoned = r.ec == std::errc() && pid > 0 && pid != ::getpid() &&
                        ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        // Separate from ec, so a file that cannot be removed does not end the scan.
        std::error_code rm;
        if (abandoned && std::filesystem::remove(it->path(), rm)) removed.push_back(it->path());
    }
    return removed;
}

std::string probe_writable(const std::filesystem::path& target) {
    try {
        std::filesystem::path folder = target.parent_path();
        if (folder.empty()) folder = ".";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
        const std::filesystem::path tmp = temp_path_for(target);
        Descriptor file(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.valid()) return "cannot write in " + folder.string() + ": " + errno_text(errno);
        file.close();
        ::unlink(tmp.c_str());
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

WriteOutcome write_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
    try {
        std::filesystem::path folder = target.parent_path();
        if (folder.empty()) folder = ".";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return failure("cannot create folder " + folder.string() + ": " + ec.message());

        const std::filesystem::path tmp = temp_path_for(target);
        // A process can get the same id as one that crashed, and the cleanup skips names with the
        // current id. Truncating lets the save reuse such a leftover.
        Descriptor file(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!file.valid())
            return failure("cannot create " + tmp.string() + ": " + errno_text(errno));

        // The error number is passed in because unlink may change errno before the message is
        // built.
        const auto discard = [&](std::string what, int err) {
            ::unlink(tmp.c_str());
            return failure(what + " " + tmp.string() + ": " + errno_text(err));
        };
        if (const int err = write_all(file.get(), bytes)) return discard("cannot write", err);
        // Without this flush a crash after the rename could leave the target's name on a file
        // whose data never reached the disk.
        if (const int err = sync_fd(file.get())) return discard("cannot flush", err);
        if (const int err = file.close()) return discard("cannot close", err);
        if (::rename(tmp.c_str(), target.c_str()) != 0) {
            const int err = errno;
            ::unlink(tmp.c_str());
            return failure("cannot rename " + tmp.string() + " to " + target.string() + ": " +
                           errno_text(err));
        }

        // From here on the target already has the new contents, so a failure means only that the
        // rename may not survive a crash.
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!dir.valid())
            return failure("cannot open folder " + folder.string() + ": " + errno_text(errno));
        // Some file systems cannot sync a folder at all; the rename is then as durable as it gets.
        const int err = sync_fd(dir.get());
        if (err != 0 && err != EINVAL && err != ENOTSUP) {
            return failure("cannot flush folder " + folder.string() + ": " + errno_text(err));
        }
        return {true, {}};
    } catch (const std::exception& e) {
        return failure(std::string("save failed: ") + e.what());
    }
}

}  // namespace manja::prefs
