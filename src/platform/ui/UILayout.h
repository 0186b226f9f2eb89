#pragma once
// The layout pass: every frame, after LateUpdate, each enabled root canvas takes the screen's size and the
// camera's place, every rect transform below it re-syncs with its parent, and the layout groups and content
// size fitters run. It installs itself on a scene when the scene's first canvas is enabled.
#include <cstdint>

class Scene;
class Canvas;
class RectTransform;

class UILayout {
public:
    static void EnsureInstalled(Scene& aScene);
    static void RegisterCanvas(Canvas& aCanvas);
    static void UnregisterCanvas(Canvas& aCanvas);

    // The whole pass for one scene.
    static void Run(Scene& aScene);
    // One canvas tree (a root canvas's placement included).
    static void RunCanvas(Canvas& aRoot);
    // One subtree, on demand: sync it and run its layout groups and fitters.
    static void Rebuild(RectTransform& aRoot);

    // Passes run so far (tests, benchmarks).
    static std::uint64_t passCount();
};
