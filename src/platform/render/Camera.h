#pragma once
// The orthographic camera the game is seen through. World units are reference pixels: with the default
// orthographic size of 960 the camera sees 1920 units from bottom to top, and the UI canvas covers its view.
// Screen points are pixels of the game area (Screen), origin bottom left; viewport points run 0..1.
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// What a frame is rendered from; the fallback when a scene has no camera sits at (0, 0, -10).
struct CameraView {
    Vector3 position{0.0f, 0.0f, -10.0f};
    float orthographicSize = 960.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
};

class Camera final : public Component {
public:
    float orthographicSize = 960.0f;
    Color backgroundColor{0.10f, 0.11f, 0.16f, 1.0f};

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();
    // The main camera's view, or the fallback.
    static CameraView MainView();
    CameraView view() const;

    float aspect() const;
    Vector3 WorldToScreenPoint(Vector3 aWorld) const;
    Vector3 ScreenToWorldPoint(Vector3 aScreen) const;
    Vector3 WorldToViewportPoint(Vector3 aWorld) const;
    Vector3 ViewportToWorldPoint(Vector3 aViewport) const;
    Vector3 ScreenToViewportPoint(Vector3 aScreen) const;
    Vector3 ViewportToScreenPoint(Vector3 aViewport) const;

    // The same conversions for any view (the fallback included), against the Screen's size.
    static Vector3 WorldToScreen(const CameraView& aView, Vector3 aWorld);
    static Vector3 ScreenToWorld(const CameraView& aView, Vector3 aScreen);
};
