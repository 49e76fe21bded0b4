#pragma once
// The account token kept between runs, in a file of the game's data folder that only the
// player's own user may read (mode 0600). It never goes into the preference store or the log.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace manja::social {

struct StoredToken {
    std::string access_token;
    std::string user_id;
    std::int64_t expires_at = 0;  // seconds since 1970 (UTC)
};

inline constexpr const char* kTokenFileName = "account_token.json";

// Nothing when there is no file, it cannot be read or it is not a token.
std::optional<StoredToken> read_token(const std::filesystem::path& file);
// Written whole to a temporary file of mode 0600 and renamed over the old one; false with
// `error` set when that fails.
bool write_token(const std::filesystem::path& file, const StoredToken& token, std::string& error);
void erase_token(const std::filesystem::path& file);

}  // namespace manja::social
