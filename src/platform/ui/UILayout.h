#pragma once
// The layout pass: after LateUpdate, each enabled root canvas takes the screen's size and the camera's place,
// and the layout groups and content size fitters below it run.
// Work follows change. A root canvas walks its tree (every rect transform re-syncs with its parent, and the
// groups and fitters are gathered) only after its hierarchy changed where a group or fitter can tell: an
// object added, moved, re-ordered or switched on or off under a parent that arranges its children, or holding
// a group or fitter itself; a canvas, group or fitter added, switched or destroyed. (Whatever else moves in
// or out re-syncs itself as it is placed.) Otherwise it runs the groups and fitters it gathered last time:
// they read sizes, texts and settings afresh and leave alone what is already in place; a canvas without any
// does nothing at all. Placement on the screen is redone only when the screen or the camera changed.
// It installs itself on a scene when the scene's first canvas is enabled.
#include <cstdint>

class Scene;
class Canvas;
class RectTransform;
class SceneObject;
class Component;

class UILayout {
public:
    static void EnsureInstalled(Scene& aScene);
    static void RegisterCanvas(Canvas& aCanvas);
    static void UnregisterCanvas(Canvas& aCanvas);

    // The whole pass for one scene.
    static void Run(Scene& aScene);
    // One canvas tree (a root canvas's placement included), walked in full.
    static void RunCanvas(Canvas& aRoot);
    // One subtree, on demand: sync it and run its layout groups and fitters.
    static void Rebuild(RectTransform& aRoot);

    // The hierarchy at aObject changed (see above): its root canvas walks its tree at the next pass.
    static void MarkChanged(const SceneObject& aObject);
    // aObject was added, moved, switched on or off or re-ordered: that matters when its parent arranges its
    // children or something below it arranges or fits.
    static void MarkPlacementChanged(const SceneObject& aObject);
    // aObject was added or moved (under another parent, or into a scene's root).
    static void MarkMoved(const SceneObject& aObject);
    // A component was added, switched or destroyed: that matters when it is a canvas, group or fitter.
    static void MarkComponentChanged(const Component& aComponent);

    // Passes run so far, and root-canvas tree walks among them (tests, benchmarks).
    static std::uint64_t passCount();
    static std::uint64_t treeWalkCount();

private:
    static void Pass(Canvas& aRoot);
    static void Walk(Canvas& aRoot);
    static void Replay(Canvas& aRoot);
    static void ForgetRoots(const SceneObject& aObject);
};
