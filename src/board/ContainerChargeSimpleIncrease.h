#pragma once
// Charges grow by a fixed step per container level: initial + increaseByLevel × (level − 1).
#include "board/Caster.h"

class ContainerChargeSimpleIncrease final : public IContainerCharge, public ICasterInfo {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("increaseByLevel", increaseByLevel); }
    int GetChargeCount(int aContainerLevel, int aInitialValue) const override;
    std::string GetInfo() const override;

    int increaseByLevel = 0;
};
