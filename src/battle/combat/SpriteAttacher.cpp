/*
 * Shows a sprite on one named child and clears its siblings. Initialize picks the child by slot
 * and Attach applies the sprite, so a new slot needs both, in that order.
 */
#include "battle/combat/SpriteAttacher.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"

void SpriteAttacher::DeclareFields(Fields& aFields) { aFields.Authored("slot", slot); }

SpriteRenderer* SpriteAttacher::AttachedRenderer() const { return _slotRenderer.Get(); }

bool SpriteAttacher::Initialize()
{
    // Cleared first, so an unknown slot name leaves nothing chosen and Attach hides every child
    // renderer.
    _slotRenderer = nullptr;
    for (int i = 0; i < transform().childCount(); ++i) {
        SceneObject& child = transform().GetChild(i)->gameObject();
        // The first child with the name decides, even if it has no renderer.
        if (child.GetName() != slot) continue;
        _slotRenderer = child.GetComponent<SpriteRenderer>();
        break;
    }
    return static_cast<bool>(_slotRenderer);
}

void SpriteAttacher::Attach()
{
    for (int i = 0; i < transform().childCount(); ++i) {
        SpriteRenderer* renderer = transform().GetChild(i)->gameObject().GetComponent<SpriteRenderer>();
        if (!renderer) continue;
        const bool chosen = renderer == _slotRenderer.Get();
        renderer->sprite = chosen ? sprite : nullptr;
        // A null sprite switches the chosen child off too.
        renderer->gameObject().SetActive(chosen && sprite);
    }
}
