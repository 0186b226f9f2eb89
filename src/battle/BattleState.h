#pragma once
// The phase of the battle: nothing prepared yet, fighting through a stage, or idle between battles.
#include <string_view>

#include "platform/Fields.h"

enum class BattleState { None = 0, Battle = 1, Idle = 2 };

template <>
struct EnumNames<BattleState> {
    static constexpr const char* names[] = {"None", "Battle", "Idle"};
    static constexpr int count = 3;
};

inline std::string_view EnumName(BattleState aState)
{
    const int i = static_cast<int>(aState);
    return i >= 0 && i < EnumNames<BattleState>::count ? EnumNames<BattleState>::names[i] : "Undefined";
}
