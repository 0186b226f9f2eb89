#pragma once
// Puts a copy of a registered template under its object as soon as it wakes, so scene content can place
// widgets that are built from code (the control panel) where they belong in the hierarchy.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class TemplateInstance final : public Component {
public:
    std::string path;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    SceneObject* instance() const { return _instance.Get(); }

private:
    Ref<SceneObject> _instance;
};
