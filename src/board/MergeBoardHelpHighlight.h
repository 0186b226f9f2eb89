#pragma once
// The merge hint: after the player has left the board alone for helpHighlightInterval seconds, two equal
// items that could be merged pulse. A pair that frees a frozen item wins, else the highest pair. Dragging
// cancels the wait, releasing starts a full one, and every container spawn starts it again.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class GameSettings;
class Item;
class MergeBoard;

class MergeBoardHelpHighlight final : public Component {
public:
    struct Pair {
        Item* first = nullptr;
        Item* second = nullptr;
        explicit operator bool() const { return first && second; }
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The pair the hint would show on the board as it stands (none when no pair can be merged). Reuses its
    // buffers, so a search on a settled board allocates nothing.
    Pair ChoosePair();
    // Chooses and pulses the pair at once.
    void Highlight();
    bool waiting() const { return static_cast<bool>(_wait); }

private:
    struct Group {
        Item* leader = nullptr;  // first member in hierarchy order: the group's id and order
        int count = 0;
        bool hasActive = false;
        bool hasStill = false;  // a member that cannot move
        int maxLevel = 0;
    };

    void StartWait();
    void StopWait();
    void OnItemSpawned();
    Routine Wait();

    Ref<MergeBoard> _mergeBoard;
    const GameSettings* _gameSettings = nullptr;
    RoutineHandle _wait;
    std::vector<Item*> _items;
    std::vector<Group> _groups;
    // Each drops its connection with this component.
    Subscription _subEventDragEnd;
    Subscription _subEventDragStart;
    Subscription _subEventHideBoard;
    Subscription _subEventItemSpawned;
    Subscription _subEventShowBoard;
};
