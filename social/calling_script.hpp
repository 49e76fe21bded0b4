#pragma once
// The tournament records of the home scene and the request that fetches them: the running
// events and the boards' winners, from the tournament service of the game's server.

#include <string>

#include "platform/core/component.hpp"
#include "social/lifeline.hpp"
#include "social/tournament_records.hpp"

namespace manja::social {

class CallingScript : public Component {
  public:
    static inline CallingScript* Instance = nullptr;
    static CallingScript* of(World& w);
    // ButtonCalling's value when a board opens.
    static constexpr int kBoardOpened = 3;

    std::string userId;
    std::string signUpLink = "/account";
    std::string eventDataLink = "/tournaments/events";
    std::string winnerLink = "/tournaments/winners";
    std::string SendDataLink = "/tournaments/results";
    UserDataFinal user;
    EventDataTest evnt;
    GetWinnerTest winner;
    TestClass tc;
    // Both answers of the last request have come.
    bool records_loaded = false;
    std::string last_error;

    // Fetches the events and the winners; the boards are refreshed when both are in.
    void ButtonCalling(int value);

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    void answered();

    int waiting_ = 0;
    bool again_ = false;  // asked for while answers were on their way
    Lifeline life_;
};

}  // namespace manja::social
