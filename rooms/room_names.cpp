/*
 * Draws room names, room codes and computer opponents, with every draw taken from the caller's
 * Random.
 */
#include "rooms/room_names.hpp"

#include <algorithm>

#include "platform/core/random.hpp"

namespace manja::rooms {

std::vector<std::string> randomRoomNamesGenerate(Random& random) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const auto pick =
            static_cast<std::size_t>(random.range(0, static_cast<int>(roomNameRandomList.size())));
        std::string name(roomNameRandomList[pick]);
        // A repeated name is dropped without a new draw, so the result holds one to five names.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

int draw_room_code(Random& random) {
    // The upper end is excluded, which gives 1000 to 9999, always four digits.
    return random.range(1000, 10000);
}

std::string automatic_room_name(Random& random) {
    return "Room " + std::to_string(draw_room_code(random));
}

OfflineOpponent draw_offline_opponent(Random& random, int mode) {
    OfflineOpponent o;
    const auto& pool = mode == 1 ? playerNameRandomListPakistan : playerNameRandomListIndia;
    // Picks 0 to 49, so both pools need at least 50 names.
    o.name = std::string(pool[static_cast<std::size_t>(random.range(0, 50))]);
    o.country_index = mode == 1 ? 1 : 0;
    o.avtar_index = random.range(0, 4);
    return o;
}

}  // namespace manja::rooms
