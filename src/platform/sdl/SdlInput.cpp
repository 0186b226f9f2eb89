/*
 * Turns an SDL event into at most one engine event and appends it to the caller's list.
 * Translate() picks the meaning and stamps the time, and ToReference() places pointer events in
 * the game area. Neither keeps any state, so the caller must pass the area that is current for the
 * event.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/Screen.h"

// SDL counts y down from the window's top, the result counts up from the area's bottom: y at
// aArea.y + aArea.height gives 0, y at aArea.y gives REFERENCE_HEIGHT. Points in the letterbox are
// not clamped and fall outside the reference range.
Vector2 SdlInput::ToReference(float aWindowX, float aWindowY, const GameArea& aArea)
{
    // A size of zero or less is replaced by 1, so the divisions below stay defined.
    const float w = aArea.width > 0 ? aArea.width : 1.0f;
    const float h = aArea.height > 0 ? aArea.height : 1.0f;
    return {(aWindowX - aArea.x) * Screen::REFERENCE_WIDTH / w,
            (aArea.y + aArea.height - aWindowY) * Screen::REFERENCE_HEIGHT / h};
}

void SdlInput::Translate(const SDL_Event& aEvent, const GameArea& aArea, std::vector<InputEvent>& aOut)
{
    InputEvent e;
    e.time = static_cast<float>(SDL_GetTicks64()) / 1000.0f;
    switch (aEvent.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // The mouse is one finger: the left button only. Touches arrive here too, as SDL mirrors them.
        if (aEvent.button.button != SDL_BUTTON_LEFT) return;
        e.type = aEvent.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
        e.position = ToReference(static_cast<float>(aEvent.button.x), static_cast<float>(aEvent.button.y), aArea);
        aOut.push_back(e);
        return;
    case SDL_MOUSEMOTION:
        e.type = InputEventType::PointerMove;
        e.position = ToReference(static_cast<float>(aEvent.motion.x), static_cast<float>(aEvent.motion.y), aArea);
        aOut.push_back(e);
        return;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The position comes from the mouse state SDL holds now, not from the wheel event.
        SDL_GetMouseState(&x, &y);
        e.type = InputEventType::Scroll;
        e.position = ToReference(static_cast<float>(x), static_cast<float>(y), aArea);
        // One full wheel notch, 1.0 in SDL, becomes a delta of 60; fractions from smooth scrolling
        // are kept.
        e.delta = {aEvent.wheel.preciseX * 60.0f, aEvent.wheel.preciseY * 60.0f};
        aOut.push_back(e);
        return;
    }
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped, so one press gives one KeyDown.
        if (aEvent.key.repeat) return;
        e.type = InputEventType::KeyDown;
        switch (aEvent.key.keysym.sym) {
        case SDLK_ESCAPE: e.key = InputKey::Escape; break;
        case SDLK_AC_BACK: e.key = InputKey::Back; break;
        case SDLK_F1: e.key = InputKey::F1; break;
        default: e.key = InputKey::Other; break;
        }
        aOut.push_back(e);
        return;
    case SDL_QUIT:
        e.type = InputEventType::QuitRequested;
        aOut.push_back(e);
        return;
    case SDL_WINDOWEVENT:
        switch (aEvent.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = InputEventType::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = InputEventType::FocusGained; break;
        case SDL_WINDOWEVENT_MINIMIZED: e.type = InputEventType::Minimized; break;
        case SDL_WINDOWEVENT_RESTORED: e.type = InputEventType::Restored; break;
        case SDL_WINDOWEVENT_CLOSE: e.type = InputEventType::QuitRequested; break;
        default: return;
        }
        aOut.push_back(e);
        return;
    default: return;
    }
}
