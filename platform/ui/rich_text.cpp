/*
 * Splits label text into runs of one style in a single pass. At each '<' read_tag tries to read a
 * tag; an accepted one changes the Styles stack, ends the current run and starts the next behind
 * it, so tag bytes fall between runs. Anything refused stays in the current run as plain text.
 * Runs hold byte offsets, so they are of use only together with the same source text.
 */
#include "platform/ui/rich_text.hpp"

#include <array>
#include <charconv>
#include <optional>

#include "platform/ui/color.hpp"

namespace manja::ui {
namespace {

// Deep enough for any label; a deeper tag is left as text rather than grow per frame.
constexpr std::size_t kMaxDepth = 16;
constexpr float kMaxSize = 1000;

enum class TagKind : std::uint8_t { Size, Color };

struct OpenTag {
    TagKind kind;
    float size;
    Vec4 color;
};

struct Tag {
    TagKind kind;
    bool closing = false;
    float size = 0;
    Vec4 color{1};
    std::size_t length = 0;  // bytes, brackets included
};

std::string_view unquote(std::string_view v) {
    // Both ends must carry the same quote; the size test keeps a lone quote from counting as its
    // own partner.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<float> parse_size(std::string_view v) {
    v = unquote(v);
    float f = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value must be a number, so "40px" fails. Written as !(f > 0), the test also
    // refuses NaN, and the upper bound refuses infinity.
    if (ec != std::errc() || end != v.data() + v.size() || !(f > 0) || f > kMaxSize) {
        return std::nullopt;
    }
    return f;
}

// The tag at the start of `s` (which begins with '<'), if it is one we know and is well formed.
std::optional<Tag> read_tag(std::string_view s) {
    const std::size_t close = s.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    // For "<size=40>" close is 8, the body is the 7 bytes "size=40" and the length is 9.
    const std::string_view body = s.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (body == "/size" || body == "/color") {
        tag.kind = body == "/size" ? TagKind::Size : TagKind::Color;
        tag.closing = true;
        return tag;
    }
    if (body.starts_with("size=")) {
        const auto size = parse_size(body.substr(5));
        if (!size) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    if (body.starts_with("color=")) {
        const auto color = parse_color(unquote(body.substr(6)));
        if (!color) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

// The open tags, outermost first. Both kinds share one stack, so tags may close in a different
// order than they opened.
class Styles {
  public:
    Styles(float base_size, Vec4 base_color) : base_size_(base_size), base_color_(base_color) {}

    bool push(const Tag& t) {
        if (depth_ == kMaxDepth) return false;
        stack_[depth_++] = OpenTag{t.kind, t.size, t.color};
        return true;
    }
    // Closes the innermost open tag of that kind; false when none is open.
    bool pop(TagKind kind) {
        for (std::size_t i = depth_; i-- > 0;) {
            if (stack_[i].kind != kind) continue;
            // Closes the gap when a tag ends before one opened inside it: with size then colour
            // open, "/size" moves the colour down to slot 0 and it stays in force.
            for (std::size_t j = i; j + 1 < depth_; ++j) stack_[j] = stack_[j + 1];
            --depth_;
            return true;
        }
        return false;
    }
    void style(TextRun& run) const {
        run.size = base_size_;
        run.color = base_color_;
        run.sized = run.colored = false;
        // Later entries overwrite earlier ones, so the innermost tag of each kind wins. Starting
        // from the base each time brings the outer value back once an inner tag closes.
        for (std::size_t i = 0; i < depth_; ++i) {
            if (stack_[i].kind == TagKind::Size) {
                run.size = stack_[i].size;
                run.sized = true;
            } else {
                run.color = stack_[i].color;
                run.colored = true;
            }
        }
    }

  private:
    float base_size_;
    Vec4 base_color_;
    std::array<OpenTag, kMaxDepth> stack_{};
    std::size_t depth_ = 0;
};

}  // namespace

void parse_rich_text(std::string_view text, float base_size, Vec4 base_color, bool rich,
                     std::vector<TextRun>& out) {
    out.clear();
    Styles styles(base_size, base_color);
    TextRun run;
    styles.style(run);
    auto flush = [&](std::size_t end) {
        run.end = static_cast<std::uint32_t>(end);
        // Adjacent tags, or a tag at either end of the text, would give empty runs; these are
        // dropped.
        if (run.end > run.begin) out.push_back(run);
    };
    if (!rich) {
        flush(text.size());
        return;
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) break;
        const auto tag = read_tag(text.substr(lt));
        bool taken = false;
        if (tag) taken = tag->closing ? styles.pop(tag->kind) : styles.push(*tag);
        if (!taken) {
            // run.begin stays put, so the '<' remains in the current run while the search moves
            // past it.
            pos = lt + 1;  // an ordinary '<'
            continue;
        }
        // The run still holds the style from before the tag, so it must be stored before style()
        // overwrites it. "1000<size=40> MTR</size>" gives runs 0..4 and 13..17.
        flush(lt);
        pos = lt + tag->length;
        run.begin = static_cast<std::uint32_t>(pos);
        styles.style(run);
    }
    flush(text.size());
}

}  // namespace manja::ui
