#pragma once
// The cooldown shrinks by a fixed step per container level: initial − decreaseByLevel × (level − 1), seconds.
#include "board/Caster.h"

class ContainerCooldownSimpleDecrease final : public IContainerCooldown, public ICasterInfo {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("decreaseByLevel", decreaseByLevel); }
    int GetCooldown(int aContainerLevel, int aInitialValue) const override;
    std::string GetInfo() const override;

    int decreaseByLevel = 0;
};
