/*
 * Holds the list of consumables as a saved asset and checks its content: an empty entry or a
 * repeated id is reported with its position.
 */
#pragma once
// Every consumable, in shop order.
#include <string>
#include <vector>

#include "economy/ConsumableData.h"
#include "persistence/SaveableScriptable.h"

class ConsumableLibrary final : public SaveableScriptable {
public:
    void DeclareFields(Fields& aFields) override { aFields.Required("consumables", consumables); }
    // Ids are unique: each names a cooldown timer.
    void Validate(ContentCheck& aCheck) const override
    {
        for (std::size_t i = 0; i < consumables.size(); ++i) {
            if (!consumables[i]) {
                aCheck.Error("/consumables/" + std::to_string(i), "no consumable given");
                continue;
            }
            // Looks only at earlier entries, so a clash is reported at the later one: equal ids at
            // 0 and 2 give one error, at 2. Empty earlier entries were reported already and are
            // passed over here.
            for (std::size_t j = 0; j < i; ++j)
                if (consumables[j] && consumables[j]->id == consumables[i]->id)
                    aCheck.Error("/consumables/" + std::to_string(i), "the id \"" + consumables[i]->id +
                                                                          "\" is already the id of /consumables/" + std::to_string(j));
        }
    }

    std::vector<ConsumableData*> consumables;
};
