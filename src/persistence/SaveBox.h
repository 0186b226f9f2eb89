#pragma once
// The small settings record: sound, music and vibration switches and the battle stage counters.
#include <string>

struct SaveBox {
    bool enableSounds = true;
    bool enableMusic = true;
    bool enableVibro = true;
    int levelIndex = 0;
    int displayLevelIndex = 1;
    int coins = 0;
    int stage = 1;
    int displayStage = 0;
    // Empty means none.
    std::string lastWeaponName;
    // The language chosen in settings; empty follows the system's.
    std::string language;
};
