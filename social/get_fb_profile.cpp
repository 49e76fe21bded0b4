/*
 * Fetches account pictures through the account service and keeps them in fields for other code to
 * read, the player's own by way of an address lookup and another player's directly by id.
 */
#include "social/get_fb_profile.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja::social {

Get_FB_Profile* Get_FB_Profile::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Get_FB_Profile>(true);
}

AccountService* Get_FB_Profile::account() const {
    return world().services().find<AccountService>();
}

void Get_FB_Profile::awake() {
    world().claim_single_instance(Instance, *this);
}

void Get_FB_Profile::on_destroy() {
    // Leaves Instance alone when it points to another holder.
    if (Instance == this) Instance = nullptr;
}

// Two steps: the service is asked for the picture's address, then for the picture itself. An
// answer without an address empties avatarMyUrl and falls back to the picture by user id.
void Get_FB_Profile::getMyProfilePicture(const std::string& userID) {
    AccountService* a = account();
    if (!a) return;
    a->API("/me?fields=picture.width(200).height(200)",
           life_.guard([this, a, userID](const GraphResult& g) {
               if (!g.ok) {
                   log::info("Error retreiving image: " + g.error);
                   return;
               }
               const auto& j = g.body;
               std::string url;
               if (j.contains("picture") && j["picture"].is_object() &&
                   j["picture"].contains("data") && j["picture"]["data"].is_object() &&
                   j["picture"]["data"].contains("url") && j["picture"]["data"]["url"].is_string())
                   url = j["picture"]["data"]["url"].get<std::string>();
               avatarMyUrl = url;
               auto keep = life_.guard([this](Picture p) {
                   // A null picture does not wipe out the one already held.
                   if (p) avatarMy = std::move(p);
               });
               if (!url.empty() && url.starts_with(a->base() + "/")) {
                   a->picture_at(url, keep);
               } else {
                   // An address elsewhere is not followed; the service's own copy serves.
                   a->picture(userID, 200, keep);
               }
           }));
}

void Get_FB_Profile::loadImageFBID(const std::string& userID) {
    AccountService* a = account();
    if (!a) return;
    // The held picture stays until the new one arrives, so between the two it may still show the
    // previous player.
    a->picture(userID, kOpponentPictureSize, life_.guard([this](Picture p) {
        if (p) Opponent_FB_avtar = std::move(p);
    }));
}

}  // namespace manja::social
