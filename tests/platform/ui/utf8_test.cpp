/*
 * Checks decoding, encoding and stepping through UTF-8 text, with well-formed and broken input.
 * Decoding and stepping both work on byte positions, and they must move forward even on bad bytes,
 * or a loop over the text would not end.
 */
#include "platform/ui/utf8.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace manja::ui {
namespace {

// The loop has no step of its own: decode_utf8 moves pos past what it read.
std::vector<char32_t> decode_all(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < s.size();) out.push_back(decode_utf8(s, pos));
    return out;
}

TEST(Utf8, PortugueseAccentsAreOneCodePointEach) {
    const std::string s = "Configurações";
    EXPECT_EQ(s.size(), 15u);
    const auto cps = decode_all(s);
    ASSERT_EQ(cps.size(), 13u);
    EXPECT_EQ(cps[9], U'ç');
    EXPECT_EQ(cps[10], U'õ');
    EXPECT_EQ(utf8_length("Pipa CORTAR: ação"), 17u);

    std::string round;
    for (char32_t c : cps) append_utf8(round, c);
    EXPECT_EQ(round, s);
}

TEST(Utf8, MalformedBytesBecomeReplacementsAndNeverStall) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> want;
    };
    // Rejected sequences give one replacement for each byte here, so the three bytes of the
    // surrogate yield three.
    const Case cases[] = {
        {"\xC3", {kReplacementChar}},                        // cut off
        {"a\x80z", {U'a', kReplacementChar, U'z'}},          // stray continuation
        {"\xC0\xAF", {kReplacementChar, kReplacementChar}},  // overlong '/'
        {"\xED\xA0\x80", {kReplacementChar, kReplacementChar, kReplacementChar}},  // surrogate
        {"\xF0\x9F\x98\x80", {0x1F600}},                                           // four bytes
    };
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), c.want);
}

TEST(Utf8, StepsBackAndForthByCodePoints) {
    const std::string s = "aç€😀";  // 1, 2, 3 and 4 bytes
    std::vector<std::size_t> forward{0};
    // The assignment inside push_back both records the new position and moves the loop on.
    for (std::size_t p = 0; p < s.size();) forward.push_back(p = utf8_next(s, p));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 6, 10}));
    // Walks the same boundaries from the end, so stepping back must undo each step forward.
    for (std::size_t i = forward.size() - 1; i > 0; --i) {
        EXPECT_EQ(utf8_prev(s, forward[i]), forward[i - 1]);
    }
    EXPECT_EQ(utf8_prev(s, 0), 0u);
    EXPECT_EQ(utf8_next(s, s.size()), s.size());
    EXPECT_EQ(utf8_prev("a\x80", 2), 1u);  // a stray byte is a step of its own
}

}  // namespace
}  // namespace manja::ui
