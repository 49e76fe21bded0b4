#include "state/loading_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/slider.hpp"
#include "state/sound_manager.hpp"

namespace manja::state {

void Loading_Script::start() {
    World& w = world();
    w.set_time_scale(1);
    auto& store = w.services().get<prefs::PrefStore>();
    if (store.get_int("MUSIC") == 0) {
        if (auto* sound = state::sound_object(w)) sound->BG_Play();
    }

    SceneManager& scenes = w.scenes();
    if (store.get_int("CHK_HOME") == 1) {
        async = scenes.load_in_background(kHome, true);
    } else if (store.get_int("ONLINE_MODE") == 0) {
        async = scenes.load_in_background(kPlayArea, false);
    } else if (store.get_int("OFFLINE_ROOM_JOIN") == 1) {
        async = scenes.load_in_background(kOfflineRoom, false);
    } else if (auto* net = w.services().find<net::NetClient>()) {
        // The service brings every player of the room along and activates the scene itself.
        net->load_level(kOnline);
    } else {
        log::error("loading: no multiplayer service to load the online match through");
    }
    store.set_int("CHK_HOME", 0);
    start_sequence(progress());
}

void Loading_Script::update() {
    if (Loading_Slider) Loading_Slider->set_value_without_notify(counter);
}

Sequence Loading_Script::progress() {
    auto& store = world().services().get<prefs::PrefStore>();
    while (true) {
        co_await wait_seconds(0.003);  // one frame in practice
        counter += 1;
        if (counter < 99) continue;
        if (store.get_int("ONLINE_MODE") == 0 || store.get_int("OFFLINE_ROOM_JOIN") == 1) {
            if (async) async->allow_activation(true);
            store.set_int("ONLINE_MODE", 0);
        }
        co_return;
    }
}

}  // namespace manja::state
