/*
 * Draws a random speed at random intervals and shows it as text: ChangeWind sets changeSpeed and
 * books its own next run, while update rewrites the text only when the value differs from the one
 * last shown.
 */
#include "kite/wind_script.hpp"

#include <cstdio>

#include "platform/core/world.hpp"
#include "platform/ui/text.hpp"

namespace manja::kite {

void Wind_Script::start() {
    text_ = get_component<ui::Text>();
    invoke([this] { ChangeWind(); }, 0);
    // The draw is 0 or 1, and a 1 mirrors the arrow by negating its x scale.
    const bool other_way = world().random().range(0, 2) == 1;
    if (Wind_Arrow) Wind_Arrow->transform().set_local_scale({other_way ? -1.0f : 1.0f, 1, 1});
}

void Wind_Script::ChangeWind() {
    changeSpeed = world().random().range(minChangeSpeed, maxChangeSpeed);
    invoke([this] { ChangeWind(); }, world().random().range(minChangeTime, maxChangeTime));
}

void Wind_Script::update() {
    if (!text_ || changeSpeed == shown_) return;
    shown_ = changeSpeed;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f KM/H", static_cast<double>(changeSpeed));
    text_->set_text(buffer);
}

}  // namespace manja::kite
