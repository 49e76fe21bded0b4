#pragma once
// Labels of the play area's dialogs that follow live values (level, target, clock, cuts, coins,
// best score). Each frame the showing ones are refreshed, and only rebuilt when their value
// changed.

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::scenes {

class PlayareaLabels : public Component {
  public:
    enum class Kind { LevelTitle, KiteTarget, TimeTarget, KiteCut, TotalTime, EarnCoin, HighScore };

    void add(ui::Text& text, Kind kind) { labels_.push_back({&text, kind, -1}); }
    // Refreshes every label now, showing or not.
    void refresh_all();

    void update() override;

  private:
    struct Label {
        ui::Text* text;
        Kind kind;
        long shown;  // the value the text was built from
    };
    long value_of(Kind kind) const;
    std::string text_of(Kind kind, long value) const;
    void refresh(Label& label);

    std::vector<Label> labels_;
};

}  // namespace manja::scenes
