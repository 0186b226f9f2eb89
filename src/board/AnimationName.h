/*
 * Gives the theme's animations, overlays and effects numbered identifiers, each enum paired with a
 * table of printable names.
 */
#pragma once
// The names under which the visual theme holds the board's animations, overlays and effects.
#include "platform/Fields.h"

// A new value needs its name at the same index in the table below and a higher count: Spawn is 5,
// and names[5] is "Spawn".
enum class AnimationName { None = 0, Return = 1, Merge = 2, Select = 3, Selection = 4, Spawn = 5, Highlight = 6, Unlock = 7 };

template <>
struct EnumNames<AnimationName> {
    static constexpr const char* names[] = {"None", "Return", "Merge", "Select", "Selection", "Spawn", "Highlight", "Unlock"};
    static constexpr int count = 8;
};

enum class OverlayName { None = 0, Container = 1, Frozen = 2, Locked = 3, Timer = 4 };

template <>
struct EnumNames<OverlayName> {
    static constexpr const char* names[] = {"None", "Container", "Frozen", "Locked", "Timer"};
    static constexpr int count = 5;
};

enum class EffectName { None = 0, Spawner = 1 };

template <>
struct EnumNames<EffectName> {
    static constexpr const char* names[] = {"None", "Spawner"};
    static constexpr int count = 2;
};
