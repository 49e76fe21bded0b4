/*
 * Keeps the account token on disk as a small JSON object. Reading turns an absent, malformed or
 * incomplete file into nothing. Writing fills a temporary file next to the target, flushes it and
 * renames it into place, so a failure before the rename leaves the previous token as it was.
 */
#include "social/token_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace manja::social {

std::optional<StoredToken> read_token(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value, which fails the object
    // test below.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    StoredToken t;
    // A missing key and a value of another type both read as empty, so one emptiness test further
    // down covers both.
    const auto str = [&](const char* k) {
        return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
    };
    t.access_token = str("access_token");
    t.user_id = str("user_id");
    if (j.contains("expires_at") && j["expires_at"].is_number_integer())
        t.expires_at = j["expires_at"].get<std::int64_t>();
    // A missing expiry does not refuse the token: `expires_at` stays 0, and judging it is left to
    // the caller.
    if (t.access_token.empty() || t.user_id.empty()) return std::nullopt;
    return t;
}

bool write_token(const std::filesystem::path& file, const StoredToken& token, std::string& error) {
    std::error_code ec;
    // An error here is not looked at; if the folder is still missing, opening the temporary file
    // fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string body = nlohmann::json{
        {"access_token", token.access_token},
        {"user_id", token.user_id},
        {"expires_at",
         token.expires_at}}.dump();
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    // An older file of wider mode is narrowed too.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    // write() may take only part of the data: if 100 of 120 bytes go out, the next round starts at
    // byte 100 with 20 left. An interrupted call is repeated, and a result of zero counts as
    // failure.
    while (ok && written < body.size()) {
        const ssize_t n = ::write(fd, body.data() + written, body.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    // The call stands before `&& ok` so that it runs even after a failed write; in the same way
    // the descriptor below is closed on each path.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// A file that is already gone is no error, and a failed removal is not reported.
void erase_token(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace manja::social
