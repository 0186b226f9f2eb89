#pragma once
// Which rule the board follows when an item is dropped on a different item: trade places, or push along.
#include "platform/Fields.h"

enum class SwapType { Direct = 0, Push = 1 };

template <>
struct EnumNames<SwapType> {
    static constexpr const char* names[] = {"Direct", "Push"};
    static constexpr int count = 2;
};
