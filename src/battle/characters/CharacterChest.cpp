#include "battle/characters/CharacterChest.h"

#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "platform/Random.h"

void CharacterChest::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager); }

void CharacterChest::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
}

void CharacterChest::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) _subEventDie = m->EventDie.Connect(this, &CharacterChest::OnDie);
}

void CharacterChest::OnDisable()
{
    _subEventDie.Reset();
}

void CharacterChest::OnDie()
{
    const CharacterMaster* m = _master.Get();
    // A hit on a body already at 0 raises the death again; it must not draw a second chest.
    if (!m || !m->data || m->IsDead()) return;
    // 0..100 inclusive, so a chance of 0 still drops on a draw of 0.
    const int draw = Random::Range(0, 101);
    if (m->data->chestDropChance >= draw)
        if (GameManager* manager = _gameManager.Get()) manager->CallEventAddChest();
}
