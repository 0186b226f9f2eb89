#pragma once
// Every consumable, in shop order.
#include <vector>

#include "economy/ConsumableData.h"
#include "persistence/SaveableScriptable.h"

class ConsumableLibrary final : public SaveableScriptable {
public:
    void DeclareFields(Fields& aFields) override { aFields.Required("consumables", consumables); }

    std::vector<ConsumableData*> consumables;
};
