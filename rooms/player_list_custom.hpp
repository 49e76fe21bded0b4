#pragma once
// One player of the waiting room: name, avatar, regional flag, ready marker and the last five
// results. The local player's entry publishes its ready flag, presses ready by itself as soon as
// an opponent is listed, and takes the master's place again when the opponent leaves.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "rooms/room_list_entry.hpp"

namespace manja::art {
class Image;
}
namespace manja::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace manja::ui
namespace manja::net {
struct Player;
}

namespace manja::rooms {

class PhotonManager;

using Picture = std::shared_ptr<const art::Image>;

class PlayerListCustom : public Component {
  public:
    ui::Text* PlayerNameText = nullptr;
    ui::Image* PlayerColorImage = nullptr;
    ui::Button* PlayerReadyButton = nullptr;
    int ownerId = 0;
    bool isPlayerReady = false;
    bool isClickReady = false;
    std::array<Picture, 2> Ind_PAK_SPR{};
    ui::RawImage* Selected_Avtar_Player = nullptr;
    std::vector<Picture> All_Avtar_Image, All_Avtar_Image_China;
    std::array<Picture, 2> ReadyImage{};
    int player = 0;  // the actor number of the player shown
    ui::Text* readyTxt = nullptr;
    std::array<ui::RawImage*, 5> Last_5_Match{};
    std::vector<Picture> Achieve_Result_Image;  // by stored result value: 0 none, 1 win, 2 loss
    Mode mode = Mode::online;
    PhotonManager* manager = nullptr;  // the room manager that made this entry

    // An entry of a real room; avtar and country count from 1.
    void Initialize(int playerId, const std::string& playerName, int avtar, int country,
                    const net::Player& p, const std::string& FB_ID);
    // An entry of the offline room; avtar and country count from 0; Player_Number 1 is the
    // local player, 2 the computer opponent.
    void Initialize(const std::string& playerName, int avtar, int country, int Player_Number);
    void SetPlayerReady(bool playerReady);
    void playerIsReady();
    void checkCurrentPlayerInRoom();
    // "player_come_left" or "player_come_right": the entry slides in from that side.
    void play_animation(const std::string& name);
    const std::string& last_animation() const { return animation_; }

    void start() override;
    void update() override;

  private:
    void show_name(const std::string& name);
    void show_looks(const std::vector<Picture>& avatars, int avatar_index, int country_index);
    void show_stored_results();
    void show_random_results();
    bool is_local() const;
    // Shows the opponent's account picture as soon as it has come, for as long as the entry lives.
    Sequence Wait_For_Profile();

    void slide();

    std::string animation_;
    float pending_slide_ = 0;  // where the next frame starts the entry, off its place
    float offset_ = 0;         // how far off its place the entry is drawn now
};

}  // namespace manja::rooms
