#pragma once
// The game's fonts (DejaVu Sans, regular and bold, from the system's font folder) and their
// shared glyph atlas. Faces load on first use; a missing file is logged once and its texts draw
// nothing.

#include <array>
#include <optional>
#include <string>

#include "platform/ui/font_atlas.hpp"
#include "platform/ui/font_face.hpp"

namespace manja::ui {

enum class FontStyle : std::uint8_t { Normal, Bold };

class Fonts {
  public:
    // The folder holding DejaVuSans.ttf: MANJA_FONT_DIR when set, else the system's DejaVu
    // folder.
    static std::string default_folder();

    // The process-wide fonts that labels are laid out and drawn with.
    static Fonts& shared();

    explicit Fonts(std::string folder = default_folder());

    // The face for a style, or null when its file could not be read.
    const FontFace* face(FontStyle style);
    FontAtlas& atlas() { return atlas_; }
    const FontAtlas& atlas() const { return atlas_; }

  private:
    struct Slot {
        bool tried = false;
        std::optional<FontFace> face;
    };
    std::string folder_;
    std::array<Slot, 2> faces_;
    FontAtlas atlas_;
};

}  // namespace manja::ui
