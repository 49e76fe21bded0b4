/*
 * Opens and closes the emoji picker and passes a chosen emoji to one receiver, picked by the
 * OFFLINE_ROOM_JOIN preference. The close timer is a sequence whose id is kept, so that a new
 * request can replace the running one.
 */
#include "match/emoji_dialog_manage.hpp"

#include <string>

#include "match/offline_room_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::match {

bool Emoji_Dialog_Manage::showing() const {
    return Emoji_Dialog_Obj && Emoji_Dialog_Obj->active_self();
}

void Emoji_Dialog_Manage::BT_Chat() {
    if (Emoji_Dialog_Obj) Emoji_Dialog_Obj->set_active(!Emoji_Dialog_Obj->active_self());
}

void Emoji_Dialog_Manage::Selected_Emoji_Send(int val) {
    const auto* store = world().services().find<prefs::PrefStore>();
    // When the preference is 1 but no room manager exists, the emoji is dropped; send_online is
    // not tried.
    if (store && pref::OFFLINE_ROOM_JOIN.get(*store) == 1) {
        if (Offline_Room_Manager::instance) Offline_Room_Manager::instance->Chat_Show_Emoji(val);
    } else if (send_online) {
        send_online(val);
    } else {
        log::warning("emoji " + std::to_string(val) + ": no match to send it to");
    }
    if (Emoji_Dialog_Obj) Emoji_Dialog_Obj->set_active(false);
}

void Emoji_Dialog_Manage::WaitFor_Close_Dialog() {
    if (close_sequence_ != 0) stop_sequence(close_sequence_);
    close_sequence_ = start_sequence(close_later());
}

Sequence Emoji_Dialog_Manage::close_later() {
    co_await wait_seconds(kCloseSeconds);
    // Cleared once the wait is over, so a later WaitFor_Close_Dialog does not stop a sequence that
    // has already run out.
    close_sequence_ = 0;
    if (showing()) Emoji_Dialog_Obj->set_active(false);
}

}  // namespace manja::match
