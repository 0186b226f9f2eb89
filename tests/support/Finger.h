#pragma once
// Pointer input as a finger gives it: presses, moves and releases pushed into the input queue, with frames
// run between them by the test's own stepping.
#include <functional>
#include <utility>

#include "platform/InputEvents.h"
#include "platform/Vector2.h"

class Finger {
public:
    explicit Finger(std::function<void(int)> aRunFrames) : _runFrames(std::move(aRunFrames)) {}

    static void Push(InputEventType aType, Vector2 aAt)
    {
        InputEvent e;
        e.type = aType;
        e.position = aAt;
        InputQueue::Push(e);
    }
    // Down, aHold frames, up, one frame.
    void Tap(Vector2 aAt, int aHold = 1)
    {
        Push(InputEventType::PointerDown, aAt);
        _runFrames(aHold);
        Push(InputEventType::PointerUp, aAt);
        _runFrames(1);
    }
    // Down, then aSteps moves to the target and the release, a frame after each.
    void Drag(Vector2 aFrom, Vector2 aTo, int aSteps = 6)
    {
        Push(InputEventType::PointerDown, aFrom);
        _runFrames(1);
        for (int i = 1; i <= aSteps; ++i) {
            Push(InputEventType::PointerMove, aFrom + (aTo - aFrom) * (static_cast<float>(i) / static_cast<float>(aSteps)));
            _runFrames(1);
        }
        Push(InputEventType::PointerUp, aTo);
        _runFrames(1);
    }

private:
    std::function<void(int)> _runFrames;
};
