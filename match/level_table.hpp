#pragma once
// The fifteen levels: time limit, cut target and lives. Any other level number plays with the
// fallback row.

namespace manja::match {

struct LevelRules {
    float time_limit;  // seconds
    int cut_target;
    int lives;
};

inline constexpr int kLevelCount = 15;

constexpr LevelRules level_rules(int level) {
    constexpr LevelRules table[kLevelCount] = {
        {300, 1, 1}, {300, 2, 1}, {300, 3, 1}, {50, 2, 1},  {40, 2, 1},
        {70, 3, 1},  {60, 3, 1},  {90, 4, 2},  {80, 4, 2},  {110, 5, 2},
        {100, 5, 2}, {130, 6, 3}, {120, 6, 3}, {150, 7, 3}, {140, 7, 3},
    };
    if (level < 1 || level > kLevelCount) return {130, 3, 1};
    return table[level - 1];
}

}  // namespace manja::match
