#pragma once
// A tournament winner's contact form: the address and mobile number go to the tournament
// service over the account's token and are kept there only, never in the preference store.

#include <string>

#include "platform/core/component.hpp"
#include "social/lifeline.hpp"

namespace manja::ui {
class InputField;
class Text;
}  // namespace manja::ui

namespace manja::social {

class Get_UserDetail : public Component {
  public:
    static inline Get_UserDetail* Instance = nullptr;
    static Get_UserDetail* of(World& w);
    static constexpr std::size_t kShortestMobile = 10;

    ui::InputField* Address = nullptr;
    ui::InputField* Mobile_NO = nullptr;
    GameObject* UserDetail_Can = nullptr;
    ui::Text* Status_TXT = nullptr;  // what became of the sending
    std::string winnerDataSendLink = "/tournaments/claim";
    std::string board = "daily";
    bool sending = false;

    void open_for(const std::string& which);
    // Sends the details once the mobile number has more than 9 characters; the form closes
    // when the service has them, and stays open with the reason when sending fails.
    void WinnerDataUpload();
    void BT_Close();

    void awake() override;
    void on_destroy() override;

  private:
    void say(std::string_view text);
    Lifeline life_;
};

}  // namespace manja::social
