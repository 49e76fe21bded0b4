/*
 * Turns preference entries into line-based text and reads that text back, dropping a bad entry
 * line rather than giving up on the rest. Writing appends to one string: the header, a line per
 * added entry, then the end line; nothing here sorts entries or looks for repeated keys on the way
 * out. Reading cuts the text at newlines before it parses anything, which works because quoting
 * escapes a newline inside a key or string. The append and parse helpers mirror each other, so a
 * new escape or number form has to be added on both sides.
 */
#include "platform/prefs/pref_text_format.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace manja::prefs {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool in_range(unsigned char c, unsigned char lo, unsigned char hi) {
    return c >= lo && c <= hi;
}

// Length of the well-formed UTF-8 sequence starting at s[i] (a byte >= 0x80), or 0 when the bytes
// there are not one (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
    // Reads past the end give 0, which lies in no continuation range, so a sequence cut off by the
    // end of the string fails the same tests as a malformed one.
    const auto at = [&](std::size_t k) -> unsigned char {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
    };
    const unsigned char c = at(0);
    // Lead bytes start at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of ASCII.
    if (in_range(c, 0xC2, 0xDF)) return in_range(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in_range(c, 0xE0, 0xEF)) {
        // The second byte's range narrows for two lead bytes: after 0xE0 anything below 0xA0 would
        // be overlong, and after 0xED anything above 0x9F would be a surrogate (U+D800 to U+DFFF).
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        return in_range(at(1), lo, hi) && in_range(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in_range(c, 0xF0, 0xF4)) {
        // Same idea for four bytes: 0xF0 needs at least 0x90 to avoid an overlong form, and 0xF4
        // allows at most 0x8F, which ends the range at U+10FFFF.
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        return in_range(at(1), lo, hi) && in_range(at(2), 0x80, 0xBF) && in_range(at(3), 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

void append_hex_byte(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
}

void append_quoted(std::string& out, std::string_view s) {
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8_sequence_length(s, i)) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                // Only the one bad byte is escaped and scanning resumes right after it, so the
                // bytes E2 28 become \xe2 followed by a plain "(".
                append_hex_byte(out, c);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Control bytes without a short escape, and DEL, go out as hex; printable ASCII is
                // copied as is.
                if (c < 0x20 || c == 0x7F) {
                    append_hex_byte(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void append_float(std::string& out, float f) {
    // to_chars would write a NaN without its full bit pattern, so the bits go out as exactly eight
    // hex digits, highest first; parse_float insists on that count.
    if (std::isnan(f)) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        out += "nan:0x";
        for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(bits >> shift) & 0xF];
        return;
    }
    char buf[32];
    // Without a format or precision, to_chars gives the shortest text that reads back to the same
    // float, which fits easily in 32 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, r.ptr);
}

// Accepts upper case too, though the writer emits only lower case.
std::optional<unsigned> hex_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// Reads one line's fields; each failure names what was wrong with the line.
class LineReader {
  public:
    explicit LineReader(std::string_view line) : line_(line) {}

    bool at_end() const { return pos_ == line_.size(); }

    bool expect(char c) {
        if (pos_ >= line_.size() || line_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    std::string_view word() {
        const std::size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
        return line_.substr(start, pos_ - start);
    }

    // Takes all that is left, spaces included, so trailing text after a number reaches the number
    // parser and makes it fail.
    std::string_view rest() {
        std::string_view r = line_.substr(pos_);
        pos_ = line_.size();
        return r;
    }

    // A quoted string with the escapes the writer uses; error names the fault.
    bool quoted(std::string& out, std::string& error) {
        if (!expect('"')) {
            error = "expected a quoted string";
            return false;
        }
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the line's last character has nothing to escape, so it ends up
            // reported as an unterminated string.
            if (pos_ >= line_.size()) break;
            const char e = line_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'x': {
                    // Both digits are bounds-checked before use, and exactly two are consumed:
                    // \x1f gives (1 << 4) | 15 = 31, and a further hex digit after them is
                    // ordinary text.
                    const auto hi = pos_ < line_.size() ? hex_value(line_[pos_]) : std::nullopt;
                    const auto lo =
                        pos_ + 1 < line_.size() ? hex_value(line_[pos_ + 1]) : std::nullopt;
                    if (!hi || !lo) {
                        error = "bad \\x escape";
                        return false;
                    }
                    out += static_cast<char>((*hi << 4) | *lo);
                    pos_ += 2;
                    break;
                }
                default:
                    error = std::string("unknown escape \\") + e;
                    return false;
            }
        }
        error = "unterminated quoted string";
        return false;
    }

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

std::optional<std::int32_t> parse_int(std::string_view text) {
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used: "12abc" stops early and is refused, as are "+5", a leading
    // space, and 2147483648, which overflows.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<float> parse_float(std::string_view text) {
    constexpr std::string_view nan_prefix = "nan:0x";
    if (text.starts_with(nan_prefix)) {
        const std::string_view digits = text.substr(nan_prefix.size());
        // Eight digits fill the 32 bits exactly, so the shifts below lose nothing.
        if (digits.size() != 8) return std::nullopt;
        std::uint32_t bits = 0;
        for (char c : digits) {
            const auto d = hex_value(c);
            if (!d) return std::nullopt;
            bits = (bits << 4) | *d;
        }
        const auto f = std::bit_cast<float>(bits);
        // This form is for NaNs only: nan:0x3f800000 holds the bits of 1.0 and is refused.
        if (!std::isnan(f)) return std::nullopt;
        return f;
    }
    float v = 0;
    // Also reads inf and -inf, the names to_chars writes for infinities; a number outside float's
    // range, such as 1e99, is refused.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// One entry line: "key" type value.
bool parse_entry(std::string_view line, PrefEntry& entry, std::string& error) {
    LineReader in(line);
    if (!in.quoted(entry.key, error)) {
        error = "bad key: " + error;
        return false;
    }
    if (!in.expect(' ')) {
        error = "expected a space after the key";
        return false;
    }
    const std::string_view type = in.word();
    if (!in.expect(' ')) {
        error = "expected a type and a value after the key";
        return false;
    }
    if (type == "int") {
        const auto v = parse_int(in.rest());
        if (!v) {
            error = "bad int value";
            return false;
        }
        entry.value = *v;
    } else if (type == "float") {
        const auto v = parse_float(in.rest());
        if (!v) {
            error = "bad float value";
            return false;
        }
        entry.value = *v;
    } else if (type == "string") {
        std::string s;
        if (!in.quoted(s, error)) {
            error = "bad string value: " + error;
            return false;
        }
        if (!in.at_end()) {
            error = "unexpected text after the string value";
            return false;
        }
        entry.value = std::move(s);
    } else {
        error = "unknown type \"" + std::string(type) + "\"";
        return false;
    }
    return true;
}

}  // namespace

PrefTextWriter::PrefTextWriter() {
    text_ += kPrefsHeader;
    text_ += '\n';
}

void PrefTextWriter::add(std::string_view key, const PrefValue& value) {
    append_quoted(text_, key);
    // The indexes follow the order of types in PrefValue; reordering that variant would break this
    // switch.
    switch (value.index()) {
        case 0: {
            text_ += " int ";
            // The longest value, -2147483648, takes 11 characters.
            char buf[16];
            const auto r = std::to_chars(buf, buf + sizeof buf, std::get<std::int32_t>(value));
            text_.append(buf, r.ptr);
            break;
        }
        case 1:
            text_ += " float ";
            append_float(text_, std::get<float>(value));
            break;
        default:
            text_ += " string ";
            append_quoted(text_, std::get<std::string>(value));
            break;
    }
    text_ += '\n';
}

// Callable only on an rvalue because it moves the text out, leaving the writer spent.
std::string PrefTextWriter::finish() && {
    text_ += "end\n";
    return std::move(text_);
}

std::string encode_prefs(const std::vector<PrefEntry>& sorted_entries) {
    PrefTextWriter writer;
    for (const PrefEntry& e : sorted_entries) writer.add(e.key, e.value);
    return std::move(writer).finish();
}

DecodeResult decode_prefs(std::string_view text) {
    DecodeResult result;
    std::unordered_set<std::string> seen;
    std::size_t pos = 0;
    int line_no = 0;
    bool ended = false;
    bool noted_after_end = false;
    bool cut = false;
    // Captures line_no by reference, so the message names the line being read at the time of the
    // call. The result is moved out, so the caller must return at once.
    const auto fail = [&](std::string message) {
        result.entries.clear();
        result.dropped.clear();
        result.error = "line " + std::to_string(line_no) + ": " + std::move(message);
        return std::move(result);
    };
    const auto drop = [&](const std::string& key, const std::string& why) {
        std::string where = "line " + std::to_string(line_no);
        // An empty key leaves the bracketed part out, which is how faults that belong to no entry
        // are reported.
        if (!key.empty()) where += " (\"" + key + "\")";
        result.dropped.push_back(where + ": " + why);
    };
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const bool terminated = nl != std::string_view::npos;
        const std::size_t line_end = terminated ? nl : text.size();
        const std::string_view line = text.substr(pos, line_end - pos);
        pos = terminated ? nl + 1 : text.size();
        ++line_no;
        if (line_no == 1) {
            if (line == kPrefsHeader) continue;
            constexpr std::string_view magic = "manja-prefs ";
            const std::string_view version =
                line.starts_with(magic) ? line.substr(magic.size()) : std::string_view();
            // A header with the right word and an all-digit version, such as "manja-prefs 2", gets
            // its own message, apart from text that is no preference file.
            if (!version.empty() &&
                version.find_first_not_of("0123456789") == std::string_view::npos) {
                return fail("unsupported version \"" + std::string(line) + "\"");
            }
            return fail("not a preference file (bad header)");
        }
        if (ended) {
            // Reported once, for the first such line, however many follow.
            if (!noted_after_end) drop({}, "text after the end line");
            noted_after_end = true;
            continue;
        }
        // Tested before the newline check, so a final "end" without a newline still counts as
        // complete. An entry cannot be mistaken for it, since its key starts with a quote.
        if (line == "end") {
            ended = true;
            continue;
        }
        // The line must not be parsed even if it looks valid: 123 cut after two digits would read
        // as 12.
        if (!terminated) {
            // The file ends inside this line: its value may be missing its last digits.
            drop({}, "cut short");
            cut = true;
            continue;
        }
        PrefEntry entry;
        std::string error;
        if (!parse_entry(line, entry, error)) {
            drop(entry.key, error);
            continue;
        }
        // Keys are recorded only after their line parses, so a broken line does not block a later
        // good one with the same key. The set takes its own copy before the entry is moved below.
        if (!seen.insert(entry.key).second) {
            drop(entry.key, "key given twice, the first kept");
            continue;
        }
        result.entries.push_back(std::move(entry));
    }
    if (line_no == 0) return fail("empty file");
    // A line cut short already tells that the end is missing, so it is not reported twice.
    if (!ended && !cut) {
        ++line_no;  // where the end line should have been
        drop({}, "no end line (file cut short)");
    }
    return result;
}

}  // namespace manja::prefs
