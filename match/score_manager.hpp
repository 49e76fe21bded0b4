#pragma once
// One row of the online match's player lists: the player's name and score with the regional
// flag, and the emoji bubble beside it. The same row serves the score list and the emoji list.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/net/net_value.hpp"

namespace manja::art {
class Image;
}
namespace manja::net {
struct Player;
}
namespace manja::ui {
class Text;
}

namespace manja::match {

class ScoreManager : public Component {
  public:
    static constexpr std::size_t kShortName = 12;
    static constexpr double kBubbleSeconds = 3;

    GameObject* flag = nullptr;
    ui::Text* Scoretext = nullptr;
    // [0] for regional mode 1, [1] for 2.
    std::array<std::shared_ptr<const art::Image>, 2> flagImages{};
    int myScore = 0;
    GameObject* Emoji_Obj = nullptr;
    std::vector<std::shared_ptr<const art::Image>> All_Emoji;

    // Fills the row for `player`; a refill with the same values changes nothing.
    void Initalize(const net::Player& player, int flagS, int scoreS);
    // The row's own emoji button: emoji 1.
    void BT_Send_Emoji();
    void Selected_Emoji_Send(int val);
    // The bubble for the local player's own emoji, on the local player's row only.
    void Chat_Show_Emoji(const net::Player& player, int emoji_val);
    // The bubble for an emoji that arrived, on the rows of the other players only.
    void Chat_Show_Emoji_OtherPlayer(const net::Player& player, int emoji_val);

    net::PlayerRef player() const { return player_; }

  private:
    void show_bubble(int emoji_val);
    Sequence bubble(int emoji_val);

    net::PlayerRef player_{};
    std::string shown_;
};

}  // namespace manja::match
