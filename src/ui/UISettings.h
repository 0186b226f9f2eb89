#pragma once
// Fixed settings of the view animations.
struct UISettings {
    // Views and their animations run on real time, so menus keep moving while the game is paused.
    static constexpr bool IGNORE_TIME_SCALE = true;
    static constexpr bool SPEED_BASED_ANIMATIONS = false;
    // Real seconds between the end of an animated hide and the view being switched off.
    static constexpr float DISABLE_WHEN_HIDDEN_TIME_BUFFER = 0.05f;
};
