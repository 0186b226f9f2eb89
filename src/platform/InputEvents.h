#pragma once
// Input as the engine sees it, whatever the front end: pointer presses, moves and releases in reference units
// of the game area (1080 x 1920, origin bottom left), the app's focus and visibility, keys and the request to
// quit. The front end fills InputQueue; the input system drains it once a frame.
#include <cstdint>
#include <vector>

#include "platform/Vector2.h"

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,         // wheel: delta in reference units, up positive
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    KeyDown,
    QuitRequested,
};

enum class InputKey { None, Escape, Back, F1, Other };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;       // pointer and scroll events
    Vector2 delta;          // scroll events
    int pointerId = 0;      // the mouse is finger 0
    InputKey key = InputKey::None;
    float time = 0.0f;      // real seconds since start-up, as the front end read it
};

class InputQueue {
public:
    static void Push(const InputEvent& aEvent);
    // Everything queued, oldest first; the queue is empty afterwards.
    static void Drain(std::vector<InputEvent>& aOut);
    static bool Empty();
    static std::size_t Size();
    static void Clear();
};
