/*
 * Draws a UI picture as a full rect, a straight cut of it or a radial fan. The colour is shaded
 * first, so a picture faded to nothing adds no quads.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/quad_builder.hpp"

namespace manja::ui {

void Image::emit(const ElementState& s, DrawContext& ctx) {
    const Vec4 c = shade(color, s);
    if (c.a <= 0) return;
    const art::Image* tex = shown_sprite();
    const UvBox whole;
    switch (fill_method) {
        case FillMethod::None:
            push_rect(ctx.list, s, s.rect, whole, tex, c);
            break;
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            // A rect 200 wide from x = -100 of which -100..-50 shows gives tx0 = 0 and tx1 = 0.25,
            // the left quarter of the picture.
            const Rect shown = linear_fill(s.rect, fill_method, fill_origin, fill_amount);
            // The picture is cut, not squeezed: the shown part keeps its texels.
            const float tx0 = (shown.min.x - s.rect.min.x) / s.rect.size.x;
            const float tx1 = (shown.max().x - s.rect.min.x) / s.rect.size.x;
            const float ty0 = (shown.min.y - s.rect.min.y) / s.rect.size.y;
            const float ty1 = (shown.max().y - s.rect.min.y) / s.rect.size.y;
            // v runs down while y runs up: the lower half (ty 0 to 0.5) takes v from 1 to 0.5.
            push_rect(ctx.list, s, shown, UvBox{tx0, 1 - ty0, tx1, 1 - ty1}, tex, c);
            break;
        }
        case FillMethod::Radial360: {
            if (fill_amount >= 1) {
                push_rect(ctx.list, s, s.rect, whole, tex, c);
                break;
            }
            const RadialFan fan = radial_fill(s.rect, fill_origin, fill_clockwise, fill_amount);
            push_fan(ctx.list, s, std::span<const Vec2>(fan.points.data(), fan.count), s.rect,
                     whole, tex, c);
            break;
        }
    }
}

}  // namespace manja::ui
