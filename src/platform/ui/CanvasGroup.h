#pragma once
// Fades and gates a subtree of UI: alpha multiplies, interactable and blocksRaycasts combine with AND, down
// the hierarchy until a group that ignores its parents.
#include "platform/Component.h"

class SceneObject;

struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup final : public Component {
public:
    CanvasGroup() { AddKind(ComponentKind::CanvasGroup); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void DeclareFields(Fields& aFields) override;

    // What the enabled groups on this object and above it add up to.
    static CanvasGroupState EffectiveFor(const SceneObject& aObject);
    // One more level down: this object's enabled groups applied to its parent's state.
    static CanvasGroupState Combine(const CanvasGroupState& aParent, const SceneObject& aObject);
};

template <>
struct KindOfType<CanvasGroup> {
    static constexpr ComponentKind value = ComponentKind::CanvasGroup;
};
