#pragma once
// A pair of whole numbers: board columns and rows, integer ranges.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int aX, int aY) : x(aX), y(aY) {}

    constexpr bool operator==(const Vector2Int&) const = default;
};
