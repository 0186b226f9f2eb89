#pragma once
// The board panel's "i" button: for the selected weapon it turns the description into the weapon's numbers
// (damage, shots and damage per second) and the next level's, and a second press brings the story back.
// A new selection starts on the story again.
#include <string>

#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BoardView;
class Game;
class Item;
class MergeBoard;
class WeaponData;

class MergeBoardInfo final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ToggleNumbers();
    bool showingNumbers() const { return _showingNumbers; }
    // The numbers text of a weapon, with the next level's line, in the player's language.
    static std::string NumbersText(const WeaponData& aWeapon);

private:
    Subscription _subShowBoard;
    Subscription _subSelectionChanged;
    Subscription _subInfo;
    // The panel exists once the board has shown; it is looked up then.
    void OnShowBoard();
    void OnSelectionChanged() { _showingNumbers = false; }
    BoardView* panelView() const;

    Ref<MergeBoard> _mergeBoard;
    Ref<BoardView> _view;
    Inject<Game> _game;
    bool _showingNumbers = false;
};
