#pragma once
// The invented offline rooms, the names of the computer opponent who takes a missing player's
// place, and the four-digit room codes.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace manja {
class Random;
}

namespace manja::rooms {

inline constexpr std::array<std::string_view, 25> roomNameRandomList = {
    "NeverDie",    "FirePlay",    "Anonymous",  "Nuclear Dudes", "BlackDevil",
    "DeathBurner", "DeadSkull",   "ClanVirus",  "Sladers",       "Legends",
    "Predator",    "Sinners",     "NewMoon",    "AshBurn",       "MadNess",
    "AntiStress",  "BlackZone",   "Furien",     "Rangos",        "Inferno",
    "RedDevil",    "BrotherHood", "Biergarten", "GazMyas",       "FRALLION"};

inline constexpr std::array<std::string_view, 50> playerNameRandomListIndia = {
    "Aakash",  "Aakriti", "Ajay",   "Chhaya",  "Hrithik",  "Deepali", "Kabir",  "Tapasya", "Kunal",
    "Gayatri", "Manish",  "Himani", "Neil",    "Shilpa",   "Omkar",   "Kajal",  "Prabhas", "Maahi",
    "Pulkit",  "Neha",    "Ritesh", "Nidhi",   "Rohan",    "Nisha",   "Sachin", "Rishika", "Maulik",
    "Sakshi",  "Yuvraj",  "Urvi",   "Yash",    "Vritika",  "Vishal",  "Ragini", "Shlok",   "Mukta",
    "Mihir",   "Juhi",    "Niraj",  "Jaanvi",  "Chandrak", "Ishani",  "Deepak", "Ekta",    "Chirag",
    "Divya",   "Ashok",   "Barkha", "Bhargav", "Shreya"};

inline constexpr std::array<std::string_view, 50> playerNameRandomListPakistan = {
    "Aadil",   "Ayesha", "Aamir",  "Aiza",    "Arif",    "Fatima", "Babar",   "Sana",   "Bilal",
    "Zoya",    "Danish", "Mahira", "Ehsan",   "Zainab",  "Fahad",  "Areesha", "Faisal", "Sadia",
    "Gulzar",  "Jannat", "Haider", "Uzma",    "Ibrahim", "Fiza",   "Ilyas",   "Sofia",  "Imran",
    "Ariba",   "Irfan",  "Haniya", "Jalal",   "Aayat",   "Jubair", "Mahnoor", "Junaid", "Iqra",
    "Kasim",   "Kashaf", "Latif",  "Maryam",  "Mahmud",  "Rabia",  "Naeem",   "Sara",   "Pervez",
    "Khadija", "Qadeer", "Saira",  "Raashid", "Saima"};

// Five draws from roomNameRandomList, repeats dropped (first kept, order kept): one to five names.
std::vector<std::string> randomRoomNamesGenerate(Random& random);

// A room code: uniform over 1000..9999, four decimal digits.
int draw_room_code(Random& random);
// "Room " + a code, the name of a room that needs no chosen one.
std::string automatic_room_name(Random& random);

struct OfflineOpponent {
    std::string name;
    int avtar_index = 0;    // 0..3
    int country_index = 0;  // 0 or 1: always the other regional mode
};
// The computer opponent of a player of regional mode `mode` (1 or 2).
OfflineOpponent draw_offline_opponent(Random& random, int mode);

}  // namespace manja::rooms
