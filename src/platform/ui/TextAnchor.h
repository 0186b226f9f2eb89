#pragma once
// Where content sits inside a rectangle: text alignment and layout groups' child alignment.
#include "platform/Fields.h"
#include "platform/Vector2.h"

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* items[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    static constexpr const char* const* names = items;
    static constexpr int count = 9;
};

// 0, 0.5 or 1 across, and 0, 0.5 or 1 down from the top.
inline Vector2 TextAnchorFraction(TextAnchor aAnchor)
{
    const int i = static_cast<int>(aAnchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
