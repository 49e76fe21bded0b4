#pragma once
// Medals of the score board and the small result marks of the recent-results row.

#include "platform/art/image.hpp"

namespace manja::art {

enum class Medal { Gold, Silver, Bronze };
// None marks an empty slot of the recent-results row.
enum class ResultMark { Win, Loss, Tie, None };

Image medal_picture(Medal medal, int size = 128);
Image result_picture(ResultMark result, int size = 128);

}  // namespace manja::art
