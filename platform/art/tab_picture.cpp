/*
 * Draws interface backgrounds as stacked layers: a dark or coloured full shape, a smaller gradient
 * shape that leaves the first as a rim, and a pale gloss near the top. The look changes the
 * colours, and a highlighted tab also gets an outline.
 */
#include "platform/art/tab_picture.hpp"

#include "platform/art/canvas.hpp"

namespace manja::art {

Image tab_picture(TabLook look, int width, int height) {
    Canvas c(width, height);
    const float w = c.aspect();
    Colour top = rgb(90, 120, 170), bottom = rgb(50, 70, 115);
    if (look == TabLook::Selected) top = rgb(255, 180, 60), bottom = rgb(230, 110, 20);
    if (look == TabLook::Highlighted) top = rgb(255, 235, 120), bottom = rgb(240, 170, 30);
    // Rounded at the top, square at the bottom where it meets its panel.
    const Union<Box, Box> shape{{{w / 2, 0.5f}, {w / 2 - 0.02f, 0.47f}, 0.25f},
                                {{w / 2, 0.8f}, {w / 2 - 0.02f, 0.2f}}};
    c.fill(shape, shade(bottom, 0.7f));
    // Shrinking the same shape by 0.04 leaves a rim of that width in the darker colour.
    c.fill(Offset<decltype(shape)>{shape, -0.04f}, LinearGradient{{0, 0}, {0, 1}, top, bottom});
    c.fill(Box{{w / 2, 0.2f}, {w / 2 - 0.15f, 0.05f}, 0.05f}, with_alpha(rgb(255, 255, 255), 0.3f),
           0.02f);
    if (look == TabLook::Highlighted)
        c.fill(Outline<decltype(shape)>{shape, 0.02f}, rgb(255, 250, 220));
    return c.image();
}

Image panel_picture(PanelLook look, int size) {
    Canvas c(size, size);
    const Vec2 mid{0.5f, 0.5f};
    const bool bought = look == PanelLook::Purchased;
    const Colour edge = bought ? rgb(40, 150, 70) : rgb(70, 100, 160);
    const Colour top = bought ? rgb(200, 250, 200) : rgb(235, 242, 255);
    const Colour bottom = bought ? rgb(140, 215, 150) : rgb(185, 205, 240);
    // The shadow goes first. It sits 0.015 lower than the tile of the same size, so a sliver shows
    // beneath it.
    c.fill(Box{mid + Vec2(0, 0.015f), {0.47f, 0.47f}, 0.08f}, with_alpha(rgb(0, 0, 0), 0.3f),
           0.02f);
    c.fill(Box{mid, {0.47f, 0.47f}, 0.08f}, edge);
    c.fill(Box{mid, {0.44f, 0.44f}, 0.06f}, LinearGradient{{0, 0.05f}, {0, 0.95f}, top, bottom});
    c.fill(Box{{0.5f, 0.12f}, {0.36f, 0.03f}, 0.03f}, with_alpha(rgb(255, 255, 255), 0.5f), 0.02f);
    return c.image();
}

}  // namespace manja::art
