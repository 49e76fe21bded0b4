#pragma once
// A strict reader of the MessagePack bytes that arrive from the network. It reads in place
// without building a tree, so a message that claims a million elements costs nothing until
// they are really there: every count is checked against the bytes that remain, every length
// against the end of the buffer. Any read that does not fit the expected form returns false
// and leaves the reader failed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace manja::net::protocol {

class MsgpackReader {
  public:
    explicit MsgpackReader(std::span<const std::uint8_t> data) : data_(data) {}

    bool failed() const { return failed_; }
    bool at_end() const { return pos_ == data_.size(); }
    std::size_t remaining() const { return data_.size() - pos_; }
    // Bytes read so far: the start of the next value.
    std::size_t position() const { return pos_; }
    // The first byte of the next value.
    std::optional<std::uint8_t> peek() const;

    bool array_header(std::uint32_t& count);
    bool map_header(std::uint32_t& count);
    bool signed_int(std::int64_t& value);
    bool unsigned_int(std::uint64_t& value);
    bool boolean(bool& value);
    // Float32 or float64.
    bool real(double& value);
    // Valid UTF-8 only.
    bool text(std::string& value);
    // The same, left in place: the view is into the reader's bytes.
    bool text_view(std::string_view& value);
    // An extension value of `type` whose body is exactly `size` bytes.
    bool ext(std::int8_t type, std::uint8_t* body, std::size_t size);

    // Kinds of the next value, for the readers of typed unions.
    bool next_is_int() const;
    bool next_is_real() const;
    bool next_is_text() const;
    bool next_is_bool() const;
    bool next_is_ext() const;

  private:
    bool fail() {
        failed_ = true;
        return false;
    }
    bool take(std::size_t n, const std::uint8_t*& out);
    bool be(std::size_t n, std::uint64_t& out);
    bool count_header(std::uint8_t fix_lo, std::uint8_t fix_hi, std::uint8_t b16, std::uint8_t b32,
                      std::size_t min_item_bytes, std::uint32_t& count);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

bool valid_utf8(std::span<const std::uint8_t> bytes);

}  // namespace manja::net::protocol
