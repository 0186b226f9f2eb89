#pragma once
// Facts about the game area the front end shows: its size in pixels (the letterboxed 9:16 area of the window,
// or the headless target), its density and the safe area. Screen points are pixels with the origin at the
// bottom left; pointer input arrives in reference units (the game area scaled to 1080 x 1920).
#include "platform/Rect.h"
#include "platform/Vector2.h"

class Screen {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    static int width();
    static int height();
    static float dpi();
    // In screen pixels; the whole screen unless the front end set a narrower one.
    static Rect safeArea();

    // Front end only.
    static void SetSize(int aWidth, int aHeight, float aDpi = 160.0f);
    static void SetSafeArea(Rect aPixels);
    static void ClearSafeArea();

    static Vector2 ReferenceToScreenPoint(Vector2 aReference);
    static Vector2 ScreenToReferencePoint(Vector2 aScreen);
};
