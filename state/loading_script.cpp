/*
 * Picks the next scene, starts loading it, then runs a counter that both fills the slider and
 * decides when a held scene may appear. start makes the choice from stored flags and launches
 * progress; progress advances counter while update copies it to the slider.
 */
#include "state/loading_script.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/slider.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::state {

void Loading_Script::start() {
    World& w = world();
    w.set_time_scale(1);
    auto& store = w.services().get<prefs::PrefStore>();
    if (pref::MUSIC.get(store) == 0) {
        if (auto* sound = state::sound_object(w)) sound->BG_Play();
    }

    SceneManager& scenes = w.scenes();
    // The order settles conflicts: CHK_HOME 1 wins over a match flow, and ONLINE_MODE 0 gives the
    // play area even when OFFLINE_ROOM_JOIN is 1.
    if (pref::CHK_HOME.get(store) == 1) {
        async = scenes.load_in_background(kHome, true);
    } else if (pref::ONLINE_MODE.get(store) == 0) {
        async = scenes.load_in_background(kPlayArea, false);
    } else if (pref::OFFLINE_ROOM_JOIN.get(store) == 1) {
        async = scenes.load_in_background(kOfflineRoom, false);
    } else if (auto* net = w.services().find<net::NetClient>()) {
        // The service brings every player of the room along and activates the scene itself.
        net->load_level(kOnline);
    } else {
        log::error("loading: no multiplayer service to load the online match through");
    }
    // Cleared once the choice is made, so the request for home serves a single pass through this
    // scene.
    pref::CHK_HOME.set(store, 0);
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
        // With ONLINE_MODE 1 and OFFLINE_ROOM_JOIN 0 neither step runs, so ONLINE_MODE stays 1 for
        // the online match.
        if (pref::ONLINE_MODE.get(store) == 0 || pref::OFFLINE_ROOM_JOIN.get(store) == 1) {
            if (async) async->allow_activation(true);
            pref::ONLINE_MODE.set(store, 0);
        }
        co_return;
    }
}

}  // namespace manja::state
