/*
 * Draws whole numbers from a range, and turns swipe vectors into directions and directions back
 * into unit vectors.
 */
#include "util/CommonExtensions.h"

#include <climits>

int CommonExtensions::GetRandom(Vector2Int aRange)
{
    // The upper end is included. One past INT_MAX would wrap, so that range is drawn one lower and shifted.
    if (aRange.y < INT_MAX) return Random::Range(aRange.x, aRange.y + 1);
    if (aRange.x == INT_MIN) return Random::Range(INT_MIN, INT_MAX);
    // For 5..INT_MAX this draws 4..INT_MAX - 1, and adding 1 gives the wanted range.
    return Random::Range(aRange.x - 1, aRange.y) + 1;
}

SwipeDirection CommonExtensions::GetSwipeDirection(Vector2 aCurrentSwipe, float aSwipeOffset)
{
    const Vector2 s = aCurrentSwipe.normalized();
    // The offset applies to the normalized swipe, not its length. With 0.5, (3, 10) becomes about
    // (0.29, 0.96) and gives Up; an exact diagonal, about 0.71 on both axes, gives None.
    const bool xCentred = -aSwipeOffset < s.x && s.x < aSwipeOffset;
    const bool yCentred = -aSwipeOffset < s.y && s.y < aSwipeOffset;
    if (s.y > 0.0f && xCentred) return SwipeDirection::Up;
    if (s.y < 0.0f && xCentred) return SwipeDirection::Down;
    if (yCentred && s.x < 0.0f) return SwipeDirection::Left;
    if (yCentred && s.x > 0.0f) return SwipeDirection::Right;
    return SwipeDirection::None;
}

Vector2 CommonExtensions::GetVector(SwipeDirection aSwipeDirection)
{
    switch (aSwipeDirection) {
    case SwipeDirection::Left: return {-1.0f, 0.0f};
    case SwipeDirection::Right: return {1.0f, 0.0f};
    case SwipeDirection::Up: return {0.0f, 1.0f};
    case SwipeDirection::Down: return {0.0f, -1.0f};
    case SwipeDirection::None:
    case SwipeDirection::All: break;
    }
    return {0.0f, 0.0f};
}
