/*
 * Decides whether a canvas takes pointer hits by climbing to the nearest canvas object that
 * carries a raycaster.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

bool GraphicRaycaster::CanvasAcceptsHits(const Canvas& aCanvas)
{
    for (const SceneObject* o = &aCanvas.gameObject(); o; o = o->parent()) {
        // A raycaster on an object without a canvas has no say.
        if (!o->GetComponent<Canvas>()) continue;
        if (const auto* r = o->GetComponent<GraphicRaycaster>()) return r->isActiveAndEnabled();
    }
    return true;
}
