#include "platform/FramePacer.h"

#include <thread>

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point aNow, int aFramesPerSecond)
{
    if (aFramesPerSecond <= 0) {
        _started = false;
        return Clock::duration::zero();
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / aFramesPerSecond));
    if (!_started || aNow >= _due) {
        // First frame, or late: no sleep, and the next frame is due a period from now.
        _started = true;
        _due = aNow + period;
        return Clock::duration::zero();
    }
    const Clock::duration sleep = _due - aNow;
    _due += period;
    return sleep;
}

void FramePacer::Wait(int aFramesPerSecond)
{
    const Clock::duration sleep = Delay(Clock::now(), aFramesPerSecond);
    if (sleep > Clock::duration::zero()) std::this_thread::sleep_for(sleep);
}
