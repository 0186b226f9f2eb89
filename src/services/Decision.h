#pragma once
// One branch of an A/B test; the remote configuration picks the decision whose key matches the test's value.
#include "platform/Component.h"

class Decision : public Component {
public:
    virtual void Execute() {}
};

class DecisionA final : public Decision {
public:
    void Execute() override;
};

class DecisionB final : public Decision {
public:
    void Execute() override;
};
