#pragma once
// What the player may do with a board item: drag and tap it (Active), only merge onto it (Frozen), or nothing
// until it is unlocked (Locked).
#include "platform/Fields.h"

enum class ItemState { None = 0, Active = 1, Frozen = 2, Locked = 3 };

template <>
struct EnumNames<ItemState> {
    static constexpr const char* names[] = {"None", "Active", "Frozen", "Locked"};
    static constexpr int count = 4;
};
