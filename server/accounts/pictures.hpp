#pragma once
// Profile pictures: uploads are decoded, checked and re-encoded so that only pixels this
// server wrote are ever served; accounts without one get an avatar drawn from their id.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace manja::server::accounts {

using Png = std::vector<std::uint8_t>;

inline constexpr std::size_t kMaxUploadBytes = 1024 * 1024;
inline constexpr int kStoredSide = 512;  // an upload is kept as a square of this side at most
inline constexpr int kMinServedSide = 16;
inline constexpr int kMaxServedSide = 512;

// The upload cropped to its centre square and re-encoded; nullopt with `error` set for what
// is not a PNG, too large, or broken.
std::optional<Png> accept_upload(std::span<const std::uint8_t> bytes, std::string& error);
// A square avatar for the account, the same for the same id.
Png generated_avatar(std::int64_t account_id, int side);
// The stored square picture scaled to width × height; nullopt when it does not decode.
std::optional<Png> scaled(std::span<const std::uint8_t> png, int width, int height);

}  // namespace manja::server::accounts
