#pragma once
// The player's account on the home screen: guest play under a typed name, or a login to the
// game's accounts service that brings the account's name, picture and friends; the name and
// picture shown in the home's places; the log out; the invitations to friends.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "social/account_service.hpp"
#include "social/lifeline.hpp"

namespace manja::ui {
class InputField;
class Text;
}  // namespace manja::ui

namespace manja::social {

class Facebook_Manager : public Component {
  public:
    static inline Facebook_Manager* Instance = nullptr;
    static Facebook_Manager* of(World& w);
    static constexpr const char* kPermissions[] = {"public_profile", "email", "user_friends"};
    static constexpr double kRefreshPeriod = 0.5;
    static constexpr int kLoginReward = 500;  // coins, at the first login only

    std::string facebookIDMy;
    std::string nameMy;
    Picture avatarMy, facebookAvatar;
    std::string avatarMyUrl;
    bool LoggedIn = false;

    // Set by the scene.
    GameObject* playerName = nullptr;
    GameObject* Room_SC_playerName = nullptr;
    GameObject* playerAvatar = nullptr;
    GameObject* Room_SC_playerAvatar = nullptr;
    GameObject* Home_SC_playerAvatar = nullptr;
    GameObject* Login_Button = nullptr;
    GameObject* Logout_Button = nullptr;
    GameObject* Guest_Avtar_Obj = nullptr;
    GameObject* FACEBOOK_IMG = nullptr;
    std::vector<Picture> All_Guest_Avtar, All_Guest_Avtar_China;
    ui::InputField* PlayerNameInput_SettingDialog = nullptr;
    // The notice over the game while the browser has the login page; the game stands still.
    GameObject* Login_Wait_Can = nullptr;
    ui::Text* Login_Wait_TXT = nullptr;

    void FBLogin();
    void FBLinkAccount() { FBLogin(); }
    void FBLoginWithoutLink() { FBLogin(); }
    void BT_PlayAS_Guest();
    void FBLogout();
    void Get_PlayerName();
    void FB_Invite_Friends_App_User();
    void FB_Invite_Friends_All_User();
    // The wait notice's button: the login is given up and the game goes on.
    void BT_Cancel_Login();

    // True when the account is logged in here and at the service.
    bool logged_in() const;

    void awake() override;
    void on_destroy() override;

  private:
    AccountService* account() const;
    void initSession();
    void AuthCallback(const LoginResult& result);
    void show_name(const std::string& name);
    void show_picture(const Picture& picture);
    void show_guest();
    void cover_game(bool on);
    void app_request(nlohmann::json body);

    Lifeline life_;
};

}  // namespace manja::social
