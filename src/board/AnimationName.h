#pragma once
// The names under which the visual theme holds the board's animations, overlays and effects.
#include "platform/Fields.h"

enum class AnimationName { None = 0, Return = 1, Merge = 2, Select = 3, Selection = 4, Spawn = 5, Highlight = 6, Unlock = 7 };

template <>
struct EnumNames<AnimationName> {
    static constexpr const char* names[] = {"None", "Return", "Merge", "Select", "Selection", "Spawn", "Highlight", "Unlock"};
    static constexpr int count = 8;
};
