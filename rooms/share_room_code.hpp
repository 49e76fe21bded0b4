#pragma once
// Sends the private room's code through the device's share sheet.

#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::rooms {

class Share_Room_Code : public Component {
  public:
    static inline Share_Room_Code* Instance = nullptr;
    static inline std::string SharePrivateLinkMessage;
    static inline std::string SharePrivateLinkMessage2;

    ui::Text* Room_Code_TXT = nullptr;

    // The text the share button sends.
    std::string share_text() const;
    void shareApp_With_RoomCode();

    void awake() override;
    void on_enable() override;
    void on_destroy() override;

  private:
    bool messages_made_ = false;
};

}  // namespace manja::rooms
