/*
 * Holds one set of clock values, fetched through Context, and moves it forward in Advance. The
 * getters for times and deltas only report what the last Advance stored, so they stay steady
 * between two calls.
 */
#include "platform/Time.h"

#include "platform/Context.h"

namespace {
struct TimeState {
    // Totals are doubles so small frame steps still add up in a long session; the getters narrow
    // them to float.
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = -1;
};
TimeState& GetTimeState() { return Context::Get<TimeState>(); }
} // namespace

float Time::time() { return static_cast<float>(GetTimeState().time); }
float Time::deltaTime() { return GetTimeState().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(GetTimeState().unscaledTime); }
float Time::unscaledDeltaTime() { return GetTimeState().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(GetTimeState().unscaledTime); }
float Time::timeScale() { return GetTimeState().timeScale; }
void Time::SetTimeScale(float aScale) { GetTimeState().timeScale = aScale < 0 ? 0 : aScale; }
int Time::frameCount() { return GetTimeState().frameCount; }
int Time::targetFrameRate() { return GetTimeState().targetFrameRate; }
void Time::SetTargetFrameRate(int aFps) { GetTimeState().targetFrameRate = aFps; }

void Time::Advance(float aRealDelta)
{
    auto& s = GetTimeState();
    if (aRealDelta < 0) aRealDelta = 0;
    s.unscaledDeltaTime = aRealDelta;
    // At scale 0.5 a real step of 0.02 adds 0.01 to game time and 0.02 to real time.
    s.deltaTime = aRealDelta * s.timeScale;
    s.unscaledTime += aRealDelta;
    s.time += s.deltaTime;
    ++s.frameCount;
}
