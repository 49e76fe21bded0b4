/*
 * Loads a face when its style is first asked for and remembers the outcome, so a failed file is
 * neither read nor logged again.
 */
#include "platform/ui/fonts.hpp"

#include <cstdlib>

#include "platform/core/log.hpp"

namespace manja::ui {
namespace {

// Indexed by FontStyle, so the order must match the enum.
constexpr std::array<const char*, 2> kFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

}  // namespace

std::string Fonts::default_folder() {
    if (const char* dir = std::getenv("MANJA_FONT_DIR"); dir && *dir) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

Fonts& Fonts::shared() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts(std::string folder) : folder_(std::move(folder)) {}

const FontFace* Fonts::face(FontStyle style) {
    Slot& slot = faces_[static_cast<std::size_t>(style)];
    if (!slot.tried) {
        slot.tried = true;
        const std::string path = folder_ + "/" + kFiles[static_cast<std::size_t>(style)];
        slot.face = FontFace::load(path);
        if (!slot.face) log::error("font not readable: " + path);
    }
    // A missing bold face falls back to the regular one; null therefore means that the regular
    // file failed too.
    if (!slot.face && style != FontStyle::Normal) return face(FontStyle::Normal);
    return slot.face ? &*slot.face : nullptr;
}

}  // namespace manja::ui
