/*
 * Writes the owned count into a text, once when the component is enabled and again on each count
 * change of its consumable, reading the number through the master each time.
 */
#include "economy/consumables/ConsumableCount.h"

#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/Text.h"

void ConsumableCount::DeclareFields(Fields& aFields) { aFields.Authored("countText", countText); }

void ConsumableCount::Awake() { _master = GetComponent<ConsumableMaster>(); }

void ConsumableCount::OnEnable()
{
    const ConsumableMaster* master = _master.Get();
    _data = master ? master->consumableData : nullptr;
    if (_data) _subEventCountChanged = _data->EventCountChanged.Connect(this, &ConsumableCount::OnCountChanged);
    // The count may have moved while nothing was subscribed, so the text is brought up to date at
    // once.
    OnCountChanged();
}

void ConsumableCount::OnDisable()
{
    _subEventCountChanged.Reset();
    _data = nullptr;
}

void ConsumableCount::OnCountChanged()
{
    const ConsumableMaster* master = _master.Get();
    if (Text* text = countText.Get(); text && master) text->SetText(ToText(master->count()));
}
