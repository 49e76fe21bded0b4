/*
 * Fetches the account's friends, builds one row per friend under `list`, and keeps each row's
 * mark, invite button and place in step with status reports. getFriends_PlayingThisGame is the way
 * in: a good answer builds the rows, and later calls only refresh them. friendsObjects holds the
 * rows in fetch order and is the reference whenever the visible order is restored. friendsStatuses
 * is read while rows are built or refreshed, so a status known before its row exists still reaches
 * it. Emptying the list at log out also makes the next opening fetch again.
 */
#include "social/facebook_friend_list.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "social/account_ids.hpp"
#include "social/account_service.hpp"
#include "social/chat_status_manager.hpp"
#include "social/facebook_manager.hpp"
#include "social/playfab_friend_script.hpp"
#include "social/social_texts.hpp"
#include "state/sound_manager.hpp"

namespace manja::social {

namespace {

constexpr Vec4 kOnline{0.2f, 0.8f, 0.3f, 1};
constexpr Vec4 kOffline{0.85f, 0.2f, 0.2f, 1};

// Null when the entry has no such child or the child has no Button, so callers test the result
// before use.
ui::Button* invite_button(PlayFabFriendScript& e) {
    Transform* t = e.transform().find("InviteFriendButton");
    return t ? t->game_object().get_component<ui::Button>() : nullptr;
}

}  // namespace

// Instance is shared by all worlds, so it counts only when it belongs to `w`; otherwise the world
// is searched.
Facebook_Friend_List* Facebook_Friend_List::of(World& w) {
    if (Instance && &Instance->world() == &w) return Instance;
    return w.find_object_of_type<Facebook_Friend_List>(true);
}

void Facebook_Friend_List::awake() {
    Instance = this;
    alreadyGotFriends = false;
}

void Facebook_Friend_List::on_destroy() {
    // Another component's awake may have taken Instance over already, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

// The first pair with the id wins. An unknown id gives an empty string, which never equals the "2"
// that callers look for.
std::string Facebook_Friend_List::status_of(const std::string& id) const {
    for (const auto& [user, status] : friendsStatuses) {
        if (user == id) return status;
    }
    return {};
}

void Facebook_Friend_List::getFriends_PlayingThisGame() {
    auto* fb = Facebook_Manager::of(world());
    AccountService* a = world().services().find<AccountService>();
    // The stored login type and the live login must both agree. The null tests stand before the
    // calls they protect, so their order matters.
    if (world().services().get<prefs::PrefStore>().get_string("LoggedType") != "Facebook" || !a ||
        !a->IsLoggedIn() || !fb || !fb->logged_in())
        return;
    if (alreadyGotFriends) {
        showFriends();
        return;
    }
    a->API("/me/friends", life_.guard([this](const GraphResult& g) {
        if (!g.ok) {
            log::warning("the friends did not come: " + g.error);
            return;
        }
        if (!g.body.contains("data") || !g.body["data"].is_array()) return;
        // Set only after a well-formed answer, so a failed fetch is tried again at the next
        // opening. An empty array counts as an answer: an account without friends is not asked
        // about again until the flag is reset.
        alreadyGotFriends = true;
        std::vector<std::string> names, ids;
        for (const auto& f : g.body["data"]) {
            // A friend lacking a string id or name is skipped whole, which keeps both lists the
            // same length and index i on the same friend. Three friends with the second nameless
            // give two names and two ids.
            if (!f.is_object() || !f.contains("id") || !f["id"].is_string() ||
                !f.contains("name") || !f["name"].is_string())
                continue;
            const std::string id = f["id"].get<std::string>();
            if (!valid_account_id(id)) continue;
            names.push_back(f["name"].get<std::string>());
            log::info("...." + names.back());
            ids.push_back(id);
        }
        // The ids go out before the rows exist; a status stored in friendsStatuses by then is
        // picked up as each row is made.
        if (auto* chat = Chat_Status_Manager::of(world())) chat->Add_Friend_As_Chat(ids);
        // The ids serve twice, as the rows' ids and as the keys of their pictures.
        showFriends(names, ids, ids);
    }));
}

void Facebook_Friend_List::showFriends(const std::vector<std::string>& friendsNames,
                                       const std::vector<std::string>& friendsIDs,
                                       const std::vector<std::string>& friendsAvatars) {
    if (friendsMenu) friendsMenu->set_active(true);
    AccountService* a = world().services().find<AccountService>();
    // Rows are made only where both a name and an id exist: 3 names with 2 ids give 2 rows.
    const std::size_t n = std::min(friendsNames.size(), friendsIDs.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& id = friendsIDs[i];
        GameObject* o = world().instantiate(friendPrefab, Vec3(0), Quat(1, 0, 0, 0), list);
        // Every row comes from the same template, so a missing one ends the build instead of
        // failing again for each friend.
        if (!o) {
            log::error("no friend entry template " + friendPrefab);
            return;
        }
        o->set_name("Friend_" + id);
        auto* entry = o->get_component<PlayFabFriendScript>();
        if (!entry) continue;
        if (Transform* t = o->transform().find("FriendName")) {
            if (auto* text = t->game_object().get_component<ui::Text>())
                text->set_text(friendsNames[i]);
        }
        entry->playfabID = id;
        if (ui::Button* b = invite_button(*entry)) {
            // `id` is a reference here, but the capture copies the string, so the button keeps its
            // own id after friendsIDs is gone.
            b->bind([this, id] { ChallengeFriend(id); });
            // Nobody can be challenged until a status of 2 turns the button on.
            b->interactable = false;
        }
        if (Transform* t = o->transform().find("Avatar/FriendAvatar"); t && a) {
            GameObject* pic = &t->game_object();
            // A friend past the end of friendsAvatars falls back to the id: with 2 keys for 3
            // friends, the third picture is asked for by id.
            const std::string& key = i < friendsAvatars.size() ? friendsAvatars[i] : id;
            a->picture(key, kPictureSize, life_.guard([this, pic, entry](Picture p) {
                // The entry may have gone (a log out) before the picture came.
                bool listed = false;
                // Only pointer values are compared, so an entry already destroyed is not
                // dereferenced; `pic` is touched only once its entry is found.
                for (auto* e : friendsObjects) listed = listed || e == entry;
                if (!p || !listed) return;
                if (auto* raw = pic->get_component<ui::RawImage>()) raw->texture = p;
                if (auto* img = pic->get_component<ui::Image>()) img->sprite = p;
            }));
        }
        o->transform().set_local_scale(Vec3(1));
        friendsObjects.push_back(entry);
        // Must follow the push_back, because updateFriendStatus looks for the row in
        // friendsObjects.
        if (status_of(id) == "2") updateFriendStatus(2, id);
    }
    restack();
    notice();
}

// Applies the stored "2" again, which also turns back on an invite button that hideFriends
// switched off. Rows with another status keep the look they have.
void Facebook_Friend_List::showFriends() {
    if (friendsMenu) friendsMenu->set_active(true);
    for (auto* e : std::vector<PlayFabFriendScript*>(friendsObjects)) {
        if (status_of(e->playfabID) == "2") updateFriendStatus(2, e->playfabID);
    }
    notice();
}

void Facebook_Friend_List::notice() {
    if (No_Friend_Msg_Obj) No_Friend_Msg_Obj->set_active(friendsObjects.empty());
}

// Called for A, B and C in turn, it leaves them last in just that order, which is how the fetch
// order is rebuilt.
void Facebook_Friend_List::move_to_end(PlayFabFriendScript& entry) {
    entry.transform().set_as_last_sibling();
    entry.transform().set_local_scale(Vec3(1));
}

void Facebook_Friend_List::restack() {
    // Entries stand one under the other in the order of the list's children.
    if (!list) return;
    int row = 0;
    // Every child takes a row, even one without a RectTransform. With row_height 120, three
    // children stand at 0, -120 and -240, and the list becomes 360 high.
    for (Transform* child : list->children()) {
        if (auto* rt = child->game_object().get_component<ui::RectTransform>()) {
            rt->anchored_position = {0, -row_height * static_cast<float>(row)};
        }
        ++row;
    }
    if (auto* rt = list->game_object().get_component<ui::RectTransform>())
        rt->size_delta.y = row_height * static_cast<float>(row);
}

void Facebook_Friend_List::updateFriendStatus(int status, const std::string& id) {
    // The loop does not stop at the first match, so rows sharing an id all change. A status other
    // than 2 or 0 leaves text, colour and button alone but can still restore the order below.
    for (PlayFabFriendScript* e : friendsObjects) {
        if (e->playfabID != id) continue;
        auto* text =
            e->statusIndicatorText ? e->statusIndicatorText->get_component<ui::Text>() : nullptr;
        auto* dot = e->statusIndicator ? e->statusIndicator->get_component<ui::Image>() : nullptr;
        if (status == 2) {
            if (text) text->set_text("ONLINE");
            if (dot) dot->color = kOnline;
            if (ui::Button* b = invite_button(*e)) b->interactable = true;
        } else if (status == 0) {
            if (text) text->set_text("OFFLINE");
            if (dot) dot->color = kOffline;
            if (ui::Button* b = invite_button(*e)) b->interactable = false;
        }
    }
    // Any report but "online" moves every entry to the end in fetch order, which puts the list
    // back into fetch order; when it is in that order already there is nothing to move.
    if (status != 2 && !in_fetch_order()) {
        for (PlayFabFriendScript* e : friendsObjects) move_to_end(*e);
        restack();
    }
}

bool Facebook_Friend_List::in_fetch_order() const {
    // With no list there is nothing to sort, so this counts as in order and the caller moves
    // nothing.
    if (!list) return true;
    std::size_t next = 0;
    for (Transform* child : list->children()) {
        const auto* e = child->game_object().get_component<PlayFabFriendScript>();
        if (!e) continue;
        // Children are matched one by one against friendsObjects, passing over those without the
        // script. Entries A, B, C shown as A, C, B fail at index 1.
        if (next >= friendsObjects.size() || friendsObjects[next] != e) return false;
        ++next;
    }
    // Fewer rows on screen than entries also counts as out of order.
    return next == friendsObjects.size();
}

void Facebook_Friend_List::ChallengeFriend(const std::string& id) {
    log::info("Challenge friend: " + id);
    // The panel closes and the button goes off before the room is checked, so both happen even
    // when no invitation is sent.
    hideFriends(id);
    if (auto* sound = state::sound_object(world())) sound->BT_CLICK_Sound();
    // Only the code of the challenge room the player sits in now: a code kept from an earlier
    // room would send the friend to nowhere, or to strangers.
    const std::string code =
        world().services().get<prefs::PrefStore>().get_string("CURRENT_ROOM_CODE");
    const net::NetClient* c = world().services().find<net::NetClient>();
    // The room is asked for only while the client is in one; otherwise the null takes the warning
    // path below.
    const net::Room* room = c && c->in_room() ? c->room() : nullptr;
    if (!room || room->name != code) {
        log::warning("no challenge room to invite " + id + " to");
        return;
    }
    if (auto* chat = Chat_Status_Manager::of(world())) chat->challengeFriend_Invite(id, code);
    log::info("Send invitation to: " + id);
}

// Switches the friend's button off until the next status 2 reaches updateFriendStatus, then closes
// the panel.
void Facebook_Friend_List::hideFriends(const std::string& id) {
    for (PlayFabFriendScript* e : friendsObjects) {
        if (e->playfabID != id) continue;
        if (ui::Button* b = invite_button(*e)) b->interactable = false;
    }
    if (friendsMenu) friendsMenu->set_active(false);
}

void Facebook_Friend_List::BT_Close_Friends() {
    if (friendsMenu) friendsMenu->set_active(false);
}

void Facebook_Friend_List::InviteFriend(const std::string& i) {
    AccountService* a = world().services().find<AccountService>();
    if (!a || !valid_account_id(i)) return;
    const int language = world().services().get<prefs::PrefStore>().get_int("SELECTED_LANGUAGE");
    // The callback captures nothing, so it needs no guard from life_ and may run after this
    // component is gone.
    a->post("/me/apprequests",
            {{"message", std::string(kInviteFriend.in(language))}, {"title", ""}, {"to", {i}}},
            [](const GraphResult& g) {
                log::info(g.ok ? "app request sent: " + g.body.dump()
                               : "app request not sent: " + g.error);
            });
}

// The objects are destroyed while the pointers are still held, then the list is cleared. A picture
// arriving later finds its entry unlisted and is dropped.
void Facebook_Friend_List::Logout_To_All_Friend_Empty() {
    for (PlayFabFriendScript* e : friendsObjects) world().destroy(e->game_object());
    friendsObjects.clear();
    alreadyGotFriends = false;
}

}  // namespace manja::social
