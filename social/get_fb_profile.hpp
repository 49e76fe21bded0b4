#pragma once
// The holder, kept across scenes, of the player's own account picture and of the last fetched
// picture of another player (the waiting room's opponent).

#include <string>

#include "platform/core/component.hpp"
#include "social/account_service.hpp"
#include "social/lifeline.hpp"

namespace manja::social {

class Get_FB_Profile : public Component {
  public:
    static inline Get_FB_Profile* Instance = nullptr;
    static Get_FB_Profile* of(World& w);
    static constexpr int kOpponentPictureSize = 92;

    Picture avatarMy;
    std::string avatarMyUrl;
    Picture Opponent_FB_avtar;

    // The player's own picture into avatarMy.
    void getMyProfilePicture(const std::string& userID);
    // Another player's picture into Opponent_FB_avtar; left unchanged when there is none.
    void loadImageFBID(const std::string& userID);

    void awake() override;
    void on_destroy() override;

  private:
    AccountService* account() const;
    Lifeline life_;
};

}  // namespace manja::social
