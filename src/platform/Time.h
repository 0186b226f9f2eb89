#pragma once
// The game's clocks: game time (scaled; a scale of 0 pauses gameplay), real time (never scaled), frame
// count, and the frame rate the front end aims for. The wall clock lives in WallClock.h.
class Time {
public:
    static float time();               // game seconds since start, scaled
    static float deltaTime();          // this frame's game seconds, scaled
    static float unscaledTime();       // real seconds since start
    static float unscaledDeltaTime();  // this frame's real seconds
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float aScale);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int aFps);

    // Called by the frame loop only.
    static void Advance(float aRealDelta);
};
