#pragma once
// Lets the pointer hit the graphics of its canvas (and of nested canvases without a raycaster of their own).
// Switching it off makes them transparent to the pointer: a dragged item does so to reveal what lies below.
// A canvas tree with no raycaster at all is hit as if it had one.
#include "platform/Component.h"

class Canvas;

class GraphicRaycaster final : public Component {
public:
    // Whether the graphics of this canvas can be hit, as decided by the nearest raycaster above.
    static bool CanvasAcceptsHits(const Canvas& aCanvas);
};
