#pragma once
// One entry of the lobby's room list: a room of the service, or an invented offline room that
// opens the offline match.

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {
class Button;
class Text;
}  // namespace manja::ui

namespace manja::rooms {

class PhotonManager;

enum class Mode { online = 0, offline = 1 };

class RoomListEntryPrefab : public Component {
  public:
    ui::Text* roomNameText = nullptr;
    ui::Text* PlayersNumber = nullptr;
    ui::Text* TimeText = nullptr;
    ui::Text* maxPing = nullptr;
    ui::Button* joinRoomButton = nullptr;

    std::string roomName;
    Mode mode = Mode::online;
    PhotonManager* manager = nullptr;  // the room manager that made this entry
    int thisCurrentPlayer = 0;
    int maxCurrentPlayer = 0;

    void Initialize(const std::string& name, std::uint8_t currentPlayers, std::uint8_t maxPlayers,
                    int Time, int maxPingMs);
    bool full() const { return thisCurrentPlayer >= maxCurrentPlayer; }
    void onButtonClick();
    void BT_Offline_Room_Join();

    void start() override;

  private:
    Sequence Wait_Sorting_Room_List(Transform* content);
};

}  // namespace manja::rooms
