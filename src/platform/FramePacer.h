#pragma once
// Holds a loop to a frame rate when nothing else does (a window without vsync would otherwise spin a core
// flat out): each Wait sleeps what is left of the frame's share of a second. A late frame is not made up
// for with short ones; the schedule starts again from it.
#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The sleep due at aNow for aFramesPerSecond (0 or less: none), and the schedule moved on.
    Clock::duration Delay(Clock::time_point aNow, int aFramesPerSecond);
    // Sleeps that delay.
    void Wait(int aFramesPerSecond);

private:
    Clock::time_point _due{};
    bool _started = false;
};
