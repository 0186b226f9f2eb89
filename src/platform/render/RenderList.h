#pragma once
// The frame's drawables in draw order, with everything needed to draw or hit-test them: canvases and sprite
// renderers sorted by sorting order (hierarchy order on ties), graphics in depth-first order within their
// canvas, each with its map to target pixels, its canvas-group state and its clip.
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderBackend.h"
#include "platform/ui/CanvasGroup.h"

class Scene;
class Component;
class Canvas;
class Graphic;
class SpriteRenderer;
class ParticleSystem;

struct DrawItem {
    Graphic* graphic = nullptr;                // either this
    SpriteRenderer* spriteRenderer = nullptr;  // or this
    ParticleSystem* particles = nullptr;       // or this (drawn in world space)
    Affine2 toPixel;
    CanvasGroupState group;
    float nominalScale = 1.0f;   // pixels per local unit of the item's canvas (or world) when unscaled
    bool clipped = false;
    PixelRect clip;
    Canvas* canvas = nullptr;    // the nearest canvas (null for sprite renderers)
    int sortingOrder = 0;
};

class RenderList {
public:
    // For a target of aWidth x aHeight pixels seen through aView.
    static void Build(const Scene& aScene, const CameraView& aView, int aWidth, int aHeight, std::vector<DrawItem>& aOut);
    // The map from world to target pixels (origin top left).
    static Affine2 WorldToPixel(const CameraView& aView, int aWidth, int aHeight);
};
