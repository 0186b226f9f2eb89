#pragma once
// Base of a state run by a KeshFsmAgent. The agent builds it once (Create), then enters it, runs it every
// frame while it is current and exits it when it hands over to another state.
#include "platform/Component.h"

class SceneObject;

class KeshFsmState : public Component {
public:
    virtual void Create(SceneObject& /*aAgentObject*/) {}
    virtual void Enter() {}
    virtual void Execute() {}
    virtual void Exit() {}
};
