/*
 * Keeps the screen's size, density and safe area in one record fetched through Context, which the
 * setters write and the getters and point conversions read afresh on each call.
 */
#include "platform/Screen.h"

#include "platform/Context.h"

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
    bool hasSafeArea = false;
    Rect safeArea;
};
ScreenState& GetScreenState() { return Context::Get<ScreenState>(); }
} // namespace

int Screen::width() { return GetScreenState().width; }
int Screen::height() { return GetScreenState().height; }
float Screen::dpi() { return GetScreenState().dpi; }

Rect Screen::safeArea()
{
    const ScreenState& s = GetScreenState();
    // Without a safe area of its own, the result follows the current size, so a later SetSize
    // changes it too.
    return s.hasSafeArea ? s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSize(int aWidth, int aHeight, float aDpi)
{
    ScreenState& s = GetScreenState();
    // At least one pixel, because ScreenToReferencePoint divides by both sizes.
    s.width = aWidth > 0 ? aWidth : 1;
    s.height = aHeight > 0 ? aHeight : 1;
    s.dpi = aDpi;
}

void Screen::SetSafeArea(Rect aPixels)
{
    GetScreenState().hasSafeArea = true;
    GetScreenState().safeArea = aPixels;
}

void Screen::ClearSafeArea() { GetScreenState().hasSafeArea = false; }

Vector2 Screen::ReferenceToScreenPoint(Vector2 aReference)
{
    // Each axis scales by itself: at 540 pixels wide, reference x 1080 becomes 540.
    return {aReference.x * static_cast<float>(width()) / REFERENCE_WIDTH,
            aReference.y * static_cast<float>(height()) / REFERENCE_HEIGHT};
}

Vector2 Screen::ScreenToReferencePoint(Vector2 aScreen)
{
    return {aScreen.x * REFERENCE_WIDTH / static_cast<float>(width()),
            aScreen.y * REFERENCE_HEIGHT / static_cast<float>(height())};
}
