#pragma once
// A UI canvas: the root of a tree of graphics drawn together. A root canvas in screen-space mode covers the
// main camera's view: the layout pass sizes it to the screen through its canvas scaler and places it in world
// space in front of the camera, so UI and world sprites share one space. A nested canvas draws with its parent
// unless it overrides sorting, when it is ordered on its own (an item dragged to the front).
#include "platform/Component.h"
#include "platform/Fields.h"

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
};
