/*
 * Turns a spawn request from MergeMaster into a new item on the board. It first settles energy,
 * room and what to make, and only then opens a commit, charges the energy and creates the item.
 * Each check that fails ends the request with nothing spent.
 */
#include "board/MergeMasterContainer.h"

#include "board/ActionCommit.h"
#include "board/BoardFeedback.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/ItemSpawner.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

void MergeMasterContainer::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager).Injected(_mergeBoard); }

void MergeMasterContainer::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeMaster = GetComponent<MergeMaster>();
}

void MergeMasterContainer::OnEnable()
{
    if (MergeMaster* master = _mergeMaster.Get())
        _subEventSpawn = master->EventSpawn.Connect(this, &MergeMasterContainer::OnSpawn);
}

void MergeMasterContainer::OnDisable()
{
    _subEventSpawn.Reset();
}

void MergeMasterContainer::OnSpawn(Item& aSpawner)
{
    GameManager* gameManager = _gameManager.Get();
    // The amount asked for here has to match the -1 charged below.
    if (!gameManager || !gameManager->HasEnergy(1)) return;
    MergeBoard* board = _mergeBoard.Get();
    if (!board || !aSpawner.chain) return;
    Cell* cell = board->GetOrderedEmptyCell(aSpawner.cell());
    if (!cell) return;
    // A spawner that cannot name what it makes uses no room and no energy.
    const std::optional<ItemLink> link = aSpawner.chain->GetNextSpawnObject(aSpawner.level);
    if (!link) {
        Log::Warning("MergeMasterContainer: the spawner names nothing to spawn");
        return;
    }
    // Inside a purchase or a container tap this joins their commit; the new item's cell is written with it.
    ActionCommit commit;
    // Registered before the item is created, so the cell belongs to the commit from the start.
    commit.Touch(cell);
    board->CallEventItemSpawned();
    gameManager->CallEventEnergyChange(-1);
    Item* made = ItemSpawner::Create(cell->gameObject(), *link, ItemState::Active);
    if (!made) return;
    // The item already belongs to the new cell but starts out at the spawner's place, in front of
    // the others, until the feedback's callback sends it to its default place.
    made->transform().SetPosition(aSpawner.transform().position());
    made->MoveToFront();
    // The callback holds a Ref and not the raw pointer, so it does nothing if the item has been
    // destroyed by the time it runs.
    Ref<Item> item(made);
    BoardFeedback::Spawn(made->transform(), [item] {
        if (Item* i = item.Get()) i->MoveToDefault();
    });
}
