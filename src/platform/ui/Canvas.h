#pragma once
// A UI canvas: the root of a tree of graphics drawn together. A root canvas in screen-space mode covers the
// main camera's view: the layout pass sizes it to the screen through its canvas scaler and places it in world
// space in front of the camera, so UI and world sprites share one space. A nested canvas draws with its parent
// unless it overrides sorting, when it is ordered on its own (an item dragged to the front).
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Ref.h"

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceCamera = 0, WorldSpace = 1 };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr const char* items[] = {"ScreenSpaceCamera", "WorldSpace"};
    static constexpr const char* const* names = items;
    static constexpr int count = 2;
};

class Canvas final : public Component {
public:
    Canvas() { AddKind(ComponentKind::Canvas); }
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceCamera;
    // World units from the camera to the canvas plane.
    float planeDistance = 10.0f;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // The nearest canvas above this one, or null.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // Drawn and ordered on its own: a root canvas, or a nested one that overrides sorting.
    bool IsSortingRoot() const { return isRootCanvas() || overrideSorting; }
    // Canvas units per screen pixel, from the root's canvas scaler (1 without one).
    float scaleFactor() const;

    // A root screen-space canvas takes the screen's size (in canvas units) and the camera's place.
    void PlaceOnScreen();

    // Runs the layout pass of the active scene now (sizes, anchors, layout groups), as the frame would.
    static void ForceUpdateCanvases();

    // Times the layout pass walked this canvas's tree as a root (tests, benchmarks).
    std::uint64_t layoutWalkCount() const { return _layoutWalks; }

private:
    // scaleFactor() as this canvas gives it when it is the root.
    float RootScaleFactor() const;
    friend class UILayout;
    // Layout pass state of a root canvas: whether its tree must be walked again, and what the last walk
    // found (a group and a fitter per object, either may be null).
    bool _layoutDirty = true;
    std::uint64_t _layoutPass = 0;
    std::uint64_t _layoutWalks = 0;
    // Whether it is a root canvas, while nothing above it changed.
    bool _isRoot = false;
    bool _rootKnown = false;
    std::vector<Ref<Component>> _layoutNodes;
    // What the last placement on screen was made from and set.
    struct Placement {
        float width = -1.0f;
        float height = -1.0f;
        float factor = 0.0f;
        float orthographicSize = 0.0f;
        float planeDistance = 0.0f;
        float cameraX = 0.0f, cameraY = 0.0f, cameraZ = 0.0f;
        bool operator==(const Placement&) const = default;
    };
    Placement _placed;
    float _placedLocal[3] = {0.0f, 0.0f, 0.0f};
};

template <>
struct KindOfType<Canvas> {
    static constexpr ComponentKind value = ComponentKind::Canvas;
};
