#pragma once
// The paper of a diamond fighter kite, drawn from its design. The diamond fills the square picture
// corner to corner (top, right, bottom and left edge midpoints); outside it is transparent. The
// spine runs down the middle and the bow arches across the upper half, as on a real kite.

#include "platform/art/image.hpp"
#include "platform/art/kite_design.hpp"

namespace manja::art {

Image kite_picture(const KiteDesign& design, int size = 256);

// The small kite used for life icons and tabs: the same drawing without grain.
Image kite_silhouette(Colour paper, Colour accent, int size);

}  // namespace manja::art
