#pragma once
// A picture drawn as it is, with a choice of which part of it shows (uv_rect), so textures can
// be scrolled or tiled by moving that part.

#include <memory>

#include "platform/art/image.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/quad_builder.hpp"

namespace manja::ui {

class RawImage : public Graphic {
  public:
    std::shared_ptr<const art::Image> texture;
    // The part of the picture shown: origin and size in 0..1, origin at the top-left.
    Rect uv_rect{{0, 0}, {1, 1}};

    void emit(const ElementState& s, DrawContext& ctx) override {
        const Vec4 c = shade(color, s);
        if (c.a <= 0) return;
        const UvBox uv{uv_rect.min.x, uv_rect.max().y, uv_rect.max().x, uv_rect.min.y};
        push_rect(ctx.list, s, s.rect, uv, texture.get(), c);
    }
};

}  // namespace manja::ui
