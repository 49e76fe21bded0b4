#pragma once
// The rate, share and more-games links of the home screen, through the phone's share sheet,
// browser and in-app browser tab.

#include <string>

#include "platform/core/component.hpp"

namespace manja::frontend {

// The store's listing of an app and a developer's page; only their query keys are fixed.
inline constexpr const char* kStoreListingAddress =
    "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kStoreDeveloperAddress =
    "https://play.google.com/store/apps/developer?id=";

class RateUS_Share : public Component {
  public:
    std::string GAME_NAME = "share message";
    std::string App_URL = "https://example.com";
    std::string MOREGAME_URL = "https://example.com";
    std::string Extra_MOREGAME_URL = "https://example.com";

    void User_Share_TextURL();
    void User_RateUS_Click();
    void User_MoreGame_Click();
    void EXtra_MoreGame_Link_Open();
};

}  // namespace manja::frontend
