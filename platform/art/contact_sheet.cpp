/*
 * Draws a sheet of equal cells row by row, laying a checkerboard in each and then blending the
 * scaled, centred picture over it.
 */
#include "platform/art/contact_sheet.hpp"

#include <algorithm>

#include "platform/art/colour.hpp"

namespace manja::art {

Image contact_sheet(const std::vector<std::shared_ptr<const Image>>& pictures, int cell,
                    int columns) {
    columns = std::max(columns, 1);
    const int count = static_cast<int>(pictures.size());
    // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows. An empty list still gets one
    // row.
    const int rows = std::max((count + columns - 1) / columns, 1);
    const int pad = 4;
    const int stride = cell + pad;
    Image sheet(columns * stride + pad, rows * stride + pad, Rgba{60, 60, 66, 255});
    for (int i = 0; i < count; ++i) {
        const int ox = pad + (i % columns) * stride, oy = pad + (i / columns) * stride;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                sheet.set(ox + x, oy + y,
                          light ? Rgba{200, 200, 205, 255} : Rgba{150, 150, 158, 255});
            }
        const Image* pic = pictures[static_cast<std::size_t>(i)].get();
        // A null or empty picture leaves its checkerboard showing, and the division below never
        // sees a zero size.
        if (!pic || pic->empty()) continue;
        const float k =
            static_cast<float>(cell) / static_cast<float>(std::max(pic->width, pic->height));
        // A very thin picture would truncate to nothing: 400 x 2 in a cell of 100 gives a height
        // of 0.5, raised to 1.
        const int w = std::max(static_cast<int>(pic->width * k), 1);
        const int h = std::max(static_cast<int>(pic->height * k), 1);
        const int dx = ox + (cell - w) / 2, dy = oy + (cell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Dividing by k maps back to the source; the limit stops rounding from reading
                // past the last pixel.
                const int sx = std::min(static_cast<int>(x / k), pic->width - 1);
                const int sy = std::min(static_cast<int>(y / k), pic->height - 1);
                const Colour src = from_rgba(pic->at(sx, sy));
                const Colour dst = from_rgba(sheet.at(dx + x, dy + y));
                sheet.set(dx + x, dy + y, to_rgba(blend_over(dst, src, 1)));
            }
    }
    return sheet;
}

}  // namespace manja::art
