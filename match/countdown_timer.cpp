#include "match/countdown_timer.hpp"

#include <cmath>
#include <cstdio>

#include "match/server_time_value.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/ui/text.hpp"
#include "rooms/room_keys.hpp"

namespace manja::match {

namespace {

constexpr long kEmpty = -1;

}  // namespace

net::NetClient* CountdownTimer::client() const {
    return world().services().find<net::NetClient>();
}

void CountdownTimer::awake() {
    View = game_object().get_component<net::NetworkView>();
    if (View) {
        rpc_ = View->on_rpc("SendStartTime", {net::NetType::String}, [this](const net::RpcArgs& a) {
            // The master client decides when the match starts; a start
            // sent by anyone else would end the match at a time of their
            // choosing.
            const net::NetClient* c = client();
            if (!c || a.sender() != c->master_client()) {
                log::warning("SendStartTime from player " +
                             std::to_string(a.sender().actor_number) +
                             ", who is not the master client: ignored");
                return;
            }
            take_start(a.values()[0], "SendStartTime");
        });
    }
    if (net::NetClient* c = client()) {
        subscribed_to_ = c;
        room_props_ = c->room_properties_changed.subscribe(
            [this](const net::PropertySet& changed) { room_properties_changed(changed); });
        // Come into a match that has started already: its start is kept in the room.
        if (const net::Room* room = c->room(); room && c->in_room()) {
            if (const net::NetValue* v = room->properties.find(CountdownStartTime)) {
                take_start(*v, "the room");
            }
        }
    }
}

void CountdownTimer::on_enable() {
    if (!Text) log::error("Reference to 'Text' is not set. Please set a valid reference.");
}

void CountdownTimer::on_destroy() {
    if (View && rpc_ != 0) View->remove_rpc(rpc_);
    if (subscribed_to_) subscribed_to_->room_properties_changed.unsubscribe(room_props_);
    subscribed_to_ = nullptr;
}

void CountdownTimer::StartTimer() {
    net::NetClient* c = client();
    const net::Room* room = c && c->in_room() ? c->room() : nullptr;
    const int minutes = room ? room->properties.get_int(rooms::kRoomTimeMinutesProp) : 0;
    Countdown = static_cast<double>(minutes) * 60.0;
    isTimerRunning = true;
    if (!c || !c->is_master_client()) return;
    const std::string now = server_time_text(c->server_time());
    if (View) View->rpc("SendStartTime", net::RpcTarget::All, now);
    // For whoever comes into the match later; the call above is not kept for them.
    c->set_room_properties({{CountdownStartTime, now}});
}

void CountdownTimer::SendStartTime(double time) {
    // After the end the match is decided: a later start would end it a second time.
    if (gameIsOver) return;
    startTime = time;
    isTimeAssign = true;
}

void CountdownTimer::take_start(const net::NetValue& value, const char* road) {
    const std::optional<double> time = server_time_from(value);
    if (!time) {
        log::warning(std::string("a start time from ") + road +
                     " that is not a time: " + net::describe(value));
        return;
    }
    SendStartTime(*time);
}

void CountdownTimer::room_properties_changed(const net::PropertySet& changed) {
    const net::NetValue* v = changed.find(CountdownStartTime);
    if (!v) return;
    log::info("TRUE");
    isTimerRunning = true;
    // Only the master client may write the room's properties (the server holds to it), so
    // this is the master's start as surely as the call is.
    take_start(*v, "the room");
}

std::string CountdownTimer::GetTimeFormat(int minutes, int seconds) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

double CountdownTimer::remaining() const {
    const net::NetClient* c = client();
    if (!(isTimeAssign || gameIsOver) || !c) return -1;
    return Countdown - (c->server_time() - startTime);
}

void CountdownTimer::show(std::string_view text) {
    if (Text && Text->text() != text) Text->set_text(text);
}

void CountdownTimer::update() {
    if (!isTimerRunning) return;
    // Without a start time there is nothing to count from: the text stays empty.
    if (!(isTimeAssign || gameIsOver)) {
        if (shown_ != kEmpty) show("");
        shown_ = kEmpty;
        return;
    }
    const double left = remaining();
    if (left > 0) {
        const long whole = static_cast<long>(std::ceil(left));
        if (whole != shown_) {
            shown_ = whole;
            show(" " +
                 GetTimeFormat(static_cast<int>((whole / 60) % 60), static_cast<int>(whole % 60)));
        }
        return;
    }
    if (isTimeAssign) {
        gameIsOver = true;
        isTimeAssign = false;
        countdownGameOver.emit();
    }
    if (shown_ != kEmpty) show("");
    shown_ = kEmpty;
    if (!expiry_raised_) {
        // Once: the only listener does nothing with it, and raising it every frame would cost
        // every frame.
        expiry_raised_ = true;
        OnCountdownTimerHasExpired.emit();
    }
}

}  // namespace manja::match
