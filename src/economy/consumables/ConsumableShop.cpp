/*
 * Opens the shop on the master's click while the battle state is Idle. ConsumableEffect hears the
 * same click but acts only in the Battle state, so one click leads to at most one of the two.
 */
#include "economy/consumables/ConsumableShop.h"

#include "battle/BattleMaster.h"
#include "core/KeshInject.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/SceneObject.h"

void ConsumableShop::DeclareFields(Fields& aFields) { aFields.Injected(_battleMaster); }

void ConsumableShop::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<ConsumableMaster>();
}

void ConsumableShop::OnEnable()
{
    if (ConsumableMaster* master = _master.Get())
        _subEventClick = master->EventClick.Connect(this, &ConsumableShop::OnClick);
}

void ConsumableShop::OnDisable()
{
    _subEventClick.Reset();
}

void ConsumableShop::OnClick()
{
    // Asks again only while the battle master is still absent, since Awake may have run too early.
    if (!_battleMaster) KeshInject::InjectMono(*this);
    const BattleMaster* battle = _battleMaster.Get();
    ConsumableMaster* master = _master.Get();
    if (battle && master && battle->BattleState() == BattleState::Idle) master->ShowConsumableShop();
}
