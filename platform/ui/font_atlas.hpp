#pragma once
// The glyph atlas: every glyph drawn so far, rasterised once per pixel size into one RGBA
// picture (white, coverage in alpha) that the renderer uploads as a texture. It grows by
// doubling its height; when it cannot grow any more it starts over empty, which bumps its
// generation so cached glyph slots are looked up again.

#include <cstdint>
#include <unordered_map>

#include "platform/art/image.hpp"
#include "platform/ui/font_face.hpp"

namespace manja::ui {

// Where a glyph's bitmap sits in the atlas, in atlas pixels, and how it hangs off the pen.
struct GlyphSlot {
    int x = 0, y = 0;  // top-left corner in the atlas, rows from the top
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen to the bitmap's left and top edges, pixels
    int pixels = 0;         // the em size it was rendered at
};

class FontAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kStartHeight = 256;
    static constexpr int kMaxHeight = 4096;

    FontAtlas();

    const art::Image& image() const { return image_; }
    // Changes whenever the picture does (new glyphs, growth, reset): upload again then.
    std::uint64_t version() const { return version_; }
    // Changes when the atlas starts over; slots taken before are gone.
    std::uint32_t generation() const { return generation_; }

    // The slot of `glyph` of `face` (numbered by the caller) at em size `pixels`, rendering it
    // when new. The reference stays valid until the generation changes.
    const GlyphSlot& glyph(const FontFace& face, int face_id, int glyph, int pixels);

    std::size_t glyph_count() const { return slots_.size(); }

  private:
    bool place(int w, int h, int& x, int& y);
    void grow();
    void reset();

    art::Image image_;
    std::unordered_map<std::uint64_t, GlyphSlot> slots_;
    GlyphBitmap scratch_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    std::uint64_t version_ = 1;
    std::uint32_t generation_ = 1;
};

}  // namespace manja::ui
