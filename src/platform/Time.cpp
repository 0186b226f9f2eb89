#include "platform/Time.h"

#include "platform/Context.h"

namespace {
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = -1;
};
TimeState& S() { return Context::Get<TimeState>(); }
} // namespace

float Time::time() { return static_cast<float>(S().time); }
float Time::deltaTime() { return S().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(S().unscaledTime); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float aScale) { S().timeScale = aScale < 0 ? 0 : aScale; }
int Time::frameCount() { return S().frameCount; }
int Time::targetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int aFps) { S().targetFrameRate = aFps; }

void Time::Advance(float aRealDelta)
{
    auto& s = S();
    if (aRealDelta < 0) aRealDelta = 0;
    s.unscaledDeltaTime = aRealDelta;
    s.deltaTime = aRealDelta * s.timeScale;
    s.unscaledTime += aRealDelta;
    s.time += s.deltaTime;
    ++s.frameCount;
}
