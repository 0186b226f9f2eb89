#pragma once
// One counted aid the player buys in the shop and fires in battle (a heal, a missile strike). The count is
// saved with the asset and written whenever it is set.
#include <string>

#include "persistence/SaveableScriptable.h"
#include "platform/Event.h"
#include "platform/MathFields.h"
#include "platform/Resources.h"

class ConsumableData final : public SaveableScriptable {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Required("id", id)
            .Required("price", price, FieldRange::AtLeast(0))
            .Authored("value", value, FieldRange::AtLeast(0))
            .Required("spriteReference", spriteReference)
            .Authored("effectReference", effectReference)
            .Authored("effectOffset", effectOffset)
            .Authored("soundEffectName", soundEffectName)
            .Required("title", title)
            .Authored("description", description)
            .Authored("cooldown", cooldown, FieldRange::AtLeast(0))
            .Saved("_count", _count, FieldRange::AtLeast(0));
    }

    // The name of this consumable's cooldown timer.
    std::string TimerName() const { return "timer_" + id; }

    int Count() const { return _count; }
    // No bounds: the callers check before they spend.
    void SetCount(int aValue)
    {
        _count = aValue;
        EventCountChanged.Invoke();
        Save();
    }

    OwnedEvent<ConsumableData> EventCountChanged;

    std::string id;  // names the cooldown timer
    int price = 0;
    int value = 0;  // heal: percent of the hero's health; missile strike: damage to every enemy
    std::string spriteReference;  // sprite path under content/sprites, no extension
    AssetReference effectReference;
    Vector3 effectOffset;
    std::string soundEffectName;
    std::string title;
    std::string description;
    float cooldown = 0;  // seconds after each use

private:
    int _count = 1;
};
