/*
 * Builds the cards on the first Show and on later ones only refreshes their lock and highlight. A
 * press travels from the card through the view to OnSelect, which passes it to outside listeners
 * and then reads the hero's weapon back. The view's events are connected only between Show and
 * Hide.
 */
#include "ui/ArsenalController.h"

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Settings.h"
#include "platform/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/ArsenalItem.h"

void ArsenalController::DeclareFields(Fields& aFields)
{
    ViewController::DeclareFields(aFields);
    aFields.Injected(_battleMaster);
}

void ArsenalController::Init()
{
    CreateView(*this, "UI/ArsenalView/ArsenalView");
    // Show returns early unless the view is hidden, so it has to start that way.
    if (ArsenalView* v = view()) v->HideView(true);
}

const WeaponData* ArsenalController::HeroWeapon() const
{
    const BattleMaster* battle = _battleMaster.Get();
    // With no battle or no hero the result is null, and no card is highlighted.
    if (!battle || battle->PlayerCharacters().empty()) return nullptr;
    const CharacterMaster* hero = battle->PlayerCharacters().front().Get();
    return hero ? hero->ActiveWeaponData() : nullptr;
}

void ArsenalController::Prepare(ArsenalView& aView)
{
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
    if (RectTransform* container = aView.arsenalItemsContainer.Get()) {
        SceneObject& c = container->gameObject();
        // Counts down so the remaining indices stay valid whether or not a destroyed child leaves
        // the list at once.
        for (int i = c.childCount() - 1; i >= 0; --i) ::Destroy(c.GetChild(i));
    }
    aView.arsenalItems.clear();
    // Levels start at 1: the weapon at index 0 is shown as level 1.
    if (_weaponLibrary)
        for (std::size_t i = 0; i < _weaponLibrary->weapons.size(); ++i)
            aView.SpawnArsenalItem(_weaponLibrary->weapons[i], static_cast<int>(i) + 1);
    _viewPrepared = true;
}

void ArsenalController::UpdateItems()
{
    ArsenalView* v = view();
    if (!v) return;
    const WeaponData* equipped = HeroWeapon();
    for (const Ref<ArsenalItem>& r : v->arsenalItems) {
        ArsenalItem* item = r.Get();
        if (!item) continue;
        item->SetLocked(_weaponLibrary && _weaponLibrary->IsNewWeapon(item->weaponData()));
        // The first test keeps a card without a weapon from matching a hero without one.
        item->SetSelected(item->weaponData() && item->weaponData() == equipped);
    }
}

void ArsenalController::Show(bool aInstant)
{
    ArsenalView* v = view();
    if (!v || !v->IsHidden()) return;
    // The cards must exist before UpdateItems can set their state.
    if (!_viewPrepared) Prepare(*v);
    UpdateItems();
    if (RectTransform* container = v->arsenalItemsContainer.Get()) {
        // Only x is reset, which brings the list back to its start; y stays as laid out.
        Vector2 at = container->anchoredPosition();
        at.x = 0;
        container->SetAnchoredPosition(at);
    }
    v->Show(aInstant);
    if (!_subscribed) {
        _subEventSelect = v->EventSelect.Connect(this, &ArsenalController::OnSelect);
        _subEventClose = v->EventClose.Connect(this, &ArsenalController::OnClose);
        _subscribed = true;
    }
}

void ArsenalController::Hide(bool aInstant)
{
    ArsenalView* v = view();
    if (!v || !v->IsVisible()) return;
    v->Hide(aInstant);
    if (_subscribed) {
        _subEventSelect.Reset();
        _subEventClose.Reset();
        _subscribed = false;
    }
}

void ArsenalController::OnSelect(WeaponData* aWeapon)
{
    // Listeners equip the weapon during this call, so the refresh must follow it to highlight the
    // new choice.
    EventSelect.Invoke(aWeapon);
    UpdateItems();
}
