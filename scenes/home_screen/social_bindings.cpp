// The social components' operations and fields, for the scene's buttons, the driver and tests.

#include "platform/core/registry.hpp"
#include "scenes/home_screen/social_canvases.hpp"
#include "social/calling_script.hpp"
#include "social/chat_status_manager.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/facebook_manager.hpp"
#include "social/get_user_detail.hpp"
#include "social/photon_chat_listener.hpp"

namespace manja::scenes {

// Ties each "Class.member" string to a member pointer in the process-wide registry. Operations are
// member functions and fields are data members; no object is needed at this point, because a
// pointer to member names the member and not an instance.
void register_social_bindings() {
    Registry& r = Registry::global();
    using F = social::Facebook_Manager;
    // The string is what callers use: the account panel's login button passes exactly this name.
    // The compiler checks the member pointer but not the text, so a renamed operation has to be
    // changed at its buttons too.
    r.operation("Facebook_Manager.FBLogin", &F::FBLogin);
    r.operation("Facebook_Manager.FBLinkAccount", &F::FBLinkAccount);
    r.operation("Facebook_Manager.FBLoginWithoutLink", &F::FBLoginWithoutLink);
    r.operation("Facebook_Manager.BT_PlayAS_Guest", &F::BT_PlayAS_Guest);
    r.operation("Facebook_Manager.FBLogout", &F::FBLogout);
    r.operation("Facebook_Manager.Get_PlayerName", &F::Get_PlayerName);
    r.operation("Facebook_Manager.FB_Invite_Friends_App_User", &F::FB_Invite_Friends_App_User);
    r.operation("Facebook_Manager.FB_Invite_Friends_All_User", &F::FB_Invite_Friends_All_User);
    r.operation("Facebook_Manager.BT_Cancel_Login", &F::BT_Cancel_Login);
    // These are data members, registered without reading their present values.
    r.field("Facebook_Manager.facebookIDMy", &F::facebookIDMy);
    r.field("Facebook_Manager.nameMy", &F::nameMy);
    r.field("Facebook_Manager.avatarMyUrl", &F::avatarMyUrl);
    r.field("Facebook_Manager.LoggedIn", &F::LoggedIn);

    using L = social::Facebook_Friend_List;
    r.operation("Facebook_Friend_List.getFriends_PlayingThisGame", &L::getFriends_PlayingThisGame);
    r.operation("Facebook_Friend_List.ChallengeFriend", &L::ChallengeFriend);
    r.operation("Facebook_Friend_List.InviteFriend", &L::InviteFriend);
    // Used by the X button of the friends panel.
    r.operation("Facebook_Friend_List.BT_Close_Friends", &L::BT_Close_Friends);
    r.field("Facebook_Friend_List.alreadyGotFriends", &L::alreadyGotFriends);

    using C = social::Chat_Status_Manager;
    // This class registers fields only. build_social_canvases sets GameVersionCode to "1.0" while
    // its holder is still inactive.
    r.field("Chat_Status_Manager.USER_NAME", &C::USER_NAME);
    r.field("Chat_Status_Manager.GameVersionCode", &C::GameVersionCode);

    using D = social::PhotonChatListener;
    // The invitation dialog uses just these first two by name: ACCEPT runs BT_Accept, while both
    // REJECT and OK run BT_Reject. A change to the second therefore affects two buttons.
    r.operation("PhotonChatListener.BT_Accept", &D::BT_Accept);
    r.operation("PhotonChatListener.BT_Reject", &D::BT_Reject);
    r.operation("PhotonChatListener.hideDialog", &D::hideDialog);
    r.operation("PhotonChatListener.showInvitationDialog", &D::showInvitationDialog);
    r.field("PhotonChatListener.roomName", &D::roomName);
    r.field("PhotonChatListener.Joined", &D::Joined);

    using R = social::Daily_Weekly_Ranking;
    // The aliases R, S and U serve only to shorten the lines; the registered names carry the full
    // class name.
    r.operation("Daily_Weekly_Ranking.BT_DailyTounament", &R::BT_DailyTounament);
    r.operation("Daily_Weekly_Ranking.BT_WeeklyTounament", &R::BT_WeeklyTounament);
    r.operation("Daily_Weekly_Ranking.Server_BTN_Enable_True", &R::Server_BTN_Enable_True);
    r.operation("Daily_Weekly_Ranking.BT_Close_Boards", &R::BT_Close_Boards);
    r.operation("Daily_Weekly_Ranking.BT_Login", &R::BT_Login);
    r.operation("Daily_Weekly_Ranking.BT_Claim", &R::BT_Claim);
    r.field("Daily_Weekly_Ranking.Daily_PlayerRANK_ID", &R::Daily_PlayerRANK_ID);
    r.field("Daily_Weekly_Ranking.Weekly_PlayerRANK_ID", &R::Weekly_PlayerRANK_ID);

    using S = social::CallingScript;
    // One operation to start from, with two fields of the same component registered beside it.
    r.operation("CallingScript.ButtonCalling", &S::ButtonCalling);
    r.field("CallingScript.records_loaded", &S::records_loaded);
    r.field("CallingScript.last_error", &S::last_error);

    using U = social::Get_UserDetail;
    r.operation("Get_UserDetail.WinnerDataUpload", &U::WinnerDataUpload);
    r.operation("Get_UserDetail.BT_Close", &U::BT_Close);
}

}  // namespace manja::scenes
