/*
 * Builds the UI's own draw list from the world, then converts it into the renderer's layer by
 * flipping y, since the two count rows from opposite edges. The glyph atlas is fetched after the
 * list is built.
 */
#include "platform/render/ui_pass.hpp"

#include <array>

#include "platform/core/world.hpp"
#include "platform/render/ui_draw_list.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "platform/ui/draw_list.hpp"
#include "platform/ui/fonts.hpp"

namespace manja::render {

void convert_ui_draw_list(const ui::DrawList& in, const art::Image* atlas,
                          std::uint64_t atlas_version, UiDrawList& out) {
    out.clear();
    const float h = float(in.screen_height);
    for (const ui::DrawQuad& q : in.quads) {
        std::array<Vec2, 4> corners;
        for (int i = 0; i < 4; ++i) corners[i] = {q.position[i].x, h - q.position[i].y};
        UiClip clip;
        if (q.clipped) {
            // Must be skipped here, because an empty UiClip means no clipping and the quad would
            // show in full.
            if (q.clip.empty()) continue;
            clip.x = int(q.clip.x0);
            // The upper edge y1 becomes the box's top: at height 1080, y from 100 to 300 gives y =
            // 780, h = 200.
            clip.y = int(h - q.clip.y1);
            // At least one pixel, so a sliver never rounds to an inactive clip.
            clip.w = std::max(1, int(q.clip.x1 + 0.5f) - clip.x);
            clip.h = std::max(1, int(h - q.clip.y0 + 0.5f) - clip.y);
        }
        out.quad(q.texture, q.texture == atlas ? atlas_version : 0, corners, q.uv, q.color, clip);
    }
}

UiPass::UiPass() : list_(std::make_unique<ui::DrawList>()) {}
UiPass::~UiPass() = default;

void UiPass::build(World& world, int width, int height, UiDrawList& out) {
    ui::build_draw_list(world, width, height, *list_);
    const ui::FontAtlas& atlas = ui::Fonts::shared().atlas();
    convert_ui_draw_list(*list_, &atlas.image(), atlas.version(), out);
}

}  // namespace manja::render
