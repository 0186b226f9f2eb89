#pragma once
// The one place SDL events become engine input events.
#include <vector>

#include "platform/InputEvents.h"

union SDL_Event;

// The letterboxed game area in window coordinates (the units of SDL's mouse events).
struct GameArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 540.0f;
    float height = 960.0f;
};

class SdlInput {
public:
    // Appends what aEvent means to the engine (often nothing); window resizes are the window's own business.
    static void Translate(const SDL_Event& aEvent, const GameArea& aArea, std::vector<InputEvent>& aOut);
    // Window coordinates to reference units of the game area, origin bottom left.
    static Vector2 ToReference(float aWindowX, float aWindowY, const GameArea& aArea);
};
