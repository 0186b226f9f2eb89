#pragma once
// Our rig's way of holding a picture in a named slot: each child with a sprite renderer is a slot, and the
// attached sprite shows in the chosen one while the others stay empty.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Sprite;
class SpriteRenderer;

class SpriteAttacher final : public Component {
public:
    void DeclareFields(Fields& aFields) override;

    // Finds the slot named slot; false when there is none.
    bool Initialize();
    // Shows sprite in the slot found by Initialize and empties every other slot.
    void Attach();

    SpriteRenderer* AttachedRenderer() const;

    std::string slot;
    const Sprite* sprite = nullptr;

private:
    Ref<SpriteRenderer> _slotRenderer;
};
