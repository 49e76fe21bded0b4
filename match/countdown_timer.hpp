#pragma once
// The online match's clock: it counts the room's match length down against the service's
// shared server clock, from the start instant the master client decides and sends to everyone,
// so that every client ends the match at the same server-clock moment. It shows the time left
// as minutes and seconds and tells the match manager when the match is over.
//
// The start instant travels as text with the double's every digit (server_time_value.hpp). It
// is taken from the master client only, and the master also keeps it in the room property
// "StartTime", so a client that comes into the match after the start still ends it.

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/signal.hpp"
#include "platform/net/net_value.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {
class NetClient;
class PropertySet;
}  // namespace manja::net
namespace manja::ui {
class Text;
}

namespace manja::match {

class CountdownTimer : public Component {
  public:
    // The room property that also carries the start instant.
    static constexpr const char* CountdownStartTime = "StartTime";

    // Raised when the time is up while the countdown runs.
    static inline Signal<> OnCountdownTimerHasExpired;
    // Raised once per received start time when its countdown ends.
    static inline Signal<> countdownGameOver;

    bool isTimerRunning = false;
    // Server-clock seconds at which the countdown started; 0 until a start time arrives.
    double startTime = 0;
    ui::Text* Text = nullptr;
    // The countdown's length in seconds; 5 until it is started.
    double Countdown = 5;
    net::NetworkView* View = nullptr;
    bool isTimeAssign = false;
    bool gameIsOver = false;

    // Starts the countdown from the room's match length; on the master client it also sends
    // the start instant to everyone and keeps it in the room.
    void StartTimer();
    // The start instant arrived (remote call "SendStartTime", from the master client).
    void SendStartTime(double time);
    static std::string GetTimeFormat(int minutes, int seconds);

    // Seconds left, or nothing while no start time is known.
    double remaining() const;

    void awake() override;
    void on_enable() override;
    void update() override;
    void on_destroy() override;

  private:
    net::NetClient* client() const;
    void room_properties_changed(const net::PropertySet& changed);
    // A start instant from the master, by either road.
    void take_start(const net::NetValue& value, const char* road);
    void show(std::string_view text);

    net::RpcHandlerId rpc_ = 0;
    SubscriptionId room_props_ = 0;
    net::NetClient* subscribed_to_ = nullptr;
    // The whole seconds the text shows now (-1: empty), so it is only rebuilt on a change.
    long shown_ = -2;
    bool expiry_raised_ = false;
};

}  // namespace manja::match
