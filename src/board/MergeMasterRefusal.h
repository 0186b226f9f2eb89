#pragma once
// The last drop handler: it takes nothing, but when every handler before it has said no to a drop that
// meant something (the hero's cell that has no use for the item, an equal item that is the top of its
// chain), the place that refused says so with the deny sound and a shake. Drops on nothing just go back.
#include "board/ICanAccept.h"
#include "core/KeshInject.h"
#include "platform/Component.h"

class SoundManager;

class MergeMasterRefusal final : public Component, public ICanAccept {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) override;

private:
    Inject<SoundManager> _soundManager;
};
