/*
 * Waits in a routine and then makes two equal items pulse, again and again while the board is left
 * alone. Board events start and stop the wait through one routine handle, which is set exactly
 * while a wait is pending. When the time is up, the unlocked items are sorted into groups of equal
 * chain and level, the best group is picked and two of its members get the highlight event.
 */
#include "board/MergeBoardHelpHighlight.h"

#include "board/Item.h"
#include "board/ItemChain.h"
#include "board/MergeBoard.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/SceneObject.h"

namespace {
bool SameId(const Item& a, const Item& b)
{
    // Chains count as equal by pointer or by id, so two chain objects with the same id still
    // match. Two items without a chain match when their levels do.
    if (a.level != b.level) return false;
    if (a.chain == b.chain) return true;
    return a.chain && b.chain && a.chain->id == b.chain->id;
}
} // namespace

void MergeBoardHelpHighlight::Awake()
{
    _mergeBoard = GetComponent<MergeBoard>();
    _gameSettings = Settings::GetReference<GameSettings>();
}

void MergeBoardHelpHighlight::OnEnable()
{
    MergeBoard* board = _mergeBoard.Get();
    if (!board) return;
    _subEventShowBoard = board->EventShowBoard.Connect(this, &MergeBoardHelpHighlight::StartWait);
    _subEventHideBoard = board->EventHideBoard.Connect(this, &MergeBoardHelpHighlight::StopWait);
    _subEventDragStart = board->EventDragStart.Connect(this, &MergeBoardHelpHighlight::StopWait);
    _subEventDragEnd = board->EventDragEnd.Connect(this, &MergeBoardHelpHighlight::StartWait);
    _subEventItemSpawned = board->EventItemSpawned.Connect(this, &MergeBoardHelpHighlight::OnItemSpawned);
}

void MergeBoardHelpHighlight::OnDisable()
{
    MergeBoard* board = _mergeBoard.Get();
    if (!board) return;
    _subEventShowBoard.Reset();
    _subEventHideBoard.Reset();
    _subEventDragStart.Reset();
    _subEventDragEnd.Reset();
    _subEventItemSpawned.Reset();
}

void MergeBoardHelpHighlight::StartWait()
{
    // One wait at a time: a second start without a stop would leave two hints pulsing out of step.
    StopWait();
    _wait = StartRoutine(Wait());
}

void MergeBoardHelpHighlight::StopWait()
{
    if (_wait) StopRoutine(_wait);
    // Cleared so that waiting() reports false and a later stop has no old routine to act on.
    _wait = {};
}

void MergeBoardHelpHighlight::OnItemSpawned()
{
    StopWait();
    StartWait();
}

Routine MergeBoardHelpHighlight::Wait()
{
    // Without game settings the wait lasts 20 seconds.
    co_yield WaitSeconds{_gameSettings ? _gameSettings->helpHighlightInterval : 20.0f};
    Highlight();
    // The next wait takes over; this routine ends right after, so it must not stop itself.
    _wait = {};
    // Each hint leads to the next wait, unless the component has been switched off by now.
    if (isActiveAndEnabled()) StartWait();
}

void MergeBoardHelpHighlight::Highlight()
{
    const Pair pair = ChoosePair();
    if (!pair) return;
    pair.first->CallEventHighlight();
    pair.second->CallEventHighlight();
}

MergeBoardHelpHighlight::Pair MergeBoardHelpHighlight::ChoosePair()
{
    // The buffers are refilled on each call, since the item pointers in them hold only for the
    // board as it stands.
    _items.clear();
    _groups.clear();
    gameObject().GetComponentsInChildren<Item>(_items, false);
    // Frozen items stay in, because another item can be merged onto them.
    std::erase_if(_items, [](const Item* item) { return item->itemState == ItemState::Locked; });

    for (Item* item : _items) {
        Group* group = nullptr;
        for (Group& g : _groups)
            if (SameId(*g.leader, *item)) {
                group = &g;
                break;
            }
        if (!group) {
            _groups.push_back(Group{item});
            // This pointer lasts only for the current item: the next push_back may move the
            // groups, so the search starts anew each time.
            group = &_groups.back();
        }
        ++group->count;
        if (item->canMove())
            group->hasActive = true;
        else
            group->hasStill = true;
        // Members share one level, so the first one already sets this value.
        if (item->level > group->maxLevel) group->maxLevel = item->level;
    }

    // Frees a frozen item first, then the highest level; the earliest group wins a tie.
    const Group* best = nullptr;
    for (const Group& g : _groups) {
        // A merge needs two items and at least one that can be dragged; two frozen ones alone give
        // no hint.
        if (g.count < 2 || !g.hasActive) continue;
        // A level 2 group with a frozen member beats a level 5 group without one. Between groups
        // alike in that respect 5 beats 2, and the strict comparison keeps the earlier group when
        // levels are equal.
        if (!best || (g.hasStill && !best->hasStill) || (g.hasStill == best->hasStill && g.maxLevel > best->maxLevel)) best = &g;
    }
    // An empty pair converts to false, so Highlight then does nothing.
    if (!best) return {};

    // Within the group the ones that cannot move come first, each kind in hierarchy order.
    Pair pair;
    const auto take = [&pair](Item* item) {
        if (!pair.first)
            pair.first = item;
        else if (!pair.second)
            pair.second = item;
    };
    for (Item* item : _items)
        if (!item->canMove() && SameId(*best->leader, *item)) take(item);
    for (Item* item : _items)
        if (item->canMove() && SameId(*best->leader, *item)) take(item);
    return pair;
}
