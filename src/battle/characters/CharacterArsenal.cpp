/*
 * Links the hero to the arsenal screen in both directions: a button tap opens the screen, and a
 * selection there goes to the hub as a weapon change. The screen is looked up through the injected
 * Game at each use instead of being kept, so Awake must inject before OnEnable runs.
 */
#include "battle/characters/CharacterArsenal.h"

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "platform/ui/Button.h"
#include "ui/ArsenalController.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"

namespace {
ArsenalController* Arsenal(Game* aGame) { return FindUi<ArsenalController>(aGame); }
} // namespace

void CharacterArsenal::DeclareFields(Fields& aFields)
{
    aFields.Authored("arsenalButton", arsenalButton).Injected(_battleMaster).Injected(_game);
}

void CharacterArsenal::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
}

void CharacterArsenal::OnEnable()
{
    if (Button* b = arsenalButton.Get()) _subOnClick = b->onClick.Connect(this, &CharacterArsenal::OnArsenalClick);
    // If the screen can't be found at this moment, selections stay unconnected until the next
    // enable, though the button can still open it later.
    if (ArsenalController* arsenal = Arsenal(_game.Get())) {
        _subEventSelect = arsenal->EventSelect.Connect(this, &CharacterArsenal::OnSelect);
        _subscribed = true;
    }
}

void CharacterArsenal::OnDisable()
{
    _subOnClick.Reset();
    if (ArsenalController* arsenal = Arsenal(_game.Get()); arsenal && _subscribed) _subEventSelect.Reset();
    _subscribed = false;
}

void CharacterArsenal::OnArsenalClick()
{
    const BattleMaster* battle = _battleMaster.Get();
    if (!battle || battle->BattleState() != BattleState::Idle) return;
    if (ArsenalController* arsenal = Arsenal(_game.Get())) arsenal->Show(false);
}

void CharacterArsenal::OnSelect(WeaponData* aWeapon)
{
    if (CharacterMaster* hero = _master.Get()) hero->CallEventChangeWeapon(aWeapon);
}
