#pragma once
// The keys of the player and room properties the players of an online room share.

#include <array>
#include <string_view>

namespace manja::rooms {

// Player properties.
inline constexpr std::string_view PlayerScoreProp = "score";         // int
inline constexpr std::string_view playerCurrentCountry = "Country";  // int, regional mode 1 or 2
inline constexpr std::string_view playerCurrentAvtar = "Avtar";      // int, from 1
inline constexpr std::string_view playerCurrentPos = "Position";     // int, spawn slot 0..2
inline constexpr std::string_view PlayerFB_ID_Prop = "fb_id";        // string, empty for a guest
inline constexpr std::string_view Player_Environment_ID = "Environ_id";          // int, 0..2
inline constexpr std::string_view kPlayerReadyProp = "IsPlayerReady";            // bool
inline constexpr std::string_view kPlayerLivesProp = "PlayerLives";              // int
inline constexpr std::string_view kPlayerLoadedLevelProp = "PlayerLoadedLevel";  // bool

// Room properties.
inline constexpr std::string_view kRoomTimeMinutesProp = "currentRoomTime";  // int
inline constexpr std::string_view kRoomMaxPingProp = "MaxPingKey";           // int, milliseconds
inline constexpr std::string_view kRoomAvtarProp = "Avtar";                  // int
inline constexpr std::string_view kRoomKiteMode1Prop = "selectedKite_1";     // int
inline constexpr std::string_view kRoomKiteMode2Prop = "selectedKite_2";     // int
inline constexpr std::string_view kRoomClockProp = "RoomTime";               // float, seconds
inline constexpr std::string_view kRoomStartTimeProp = "StartTime";          // float, seconds

// The room properties the lobby's list shows, in the order every created room declares them.
inline constexpr std::array<std::string_view, 5> kLobbyVisibleKeys = {
    kRoomKiteMode1Prop, kRoomKiteMode2Prop, kRoomTimeMinutesProp, kRoomMaxPingProp, kRoomAvtarProp};

}  // namespace manja::rooms
