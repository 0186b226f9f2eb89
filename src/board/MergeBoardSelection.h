#pragma once
// The selection frame over the selected cell, and the board panel's text for the selected item. A cleared
// selection only hides the frame: the panel keeps the last item's text while that item is on the board, and
// goes back to its hint once the item is gone (sold, merged, handed to the hero).
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class BoardController;
class Game;
class GameSettings;
class Image;
class Item;
class MergeBoard;

class MergeBoardSelection final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    Image* selection() const;

private:
    Routine MakeFrameAtEndOfFrame();
    void MakeFrame();
    void OnSelectionChanged();
    void OnBoardChanged();
    BoardController* boardController();

    Ref<MergeBoard> _mergeBoard;
    const GameSettings* _gameSettings = nullptr;
    Ref<Image> _selection;
    Ref<Item> _shownItem;  // whose text the panel shows
    Inject<Game> _game;
    // Each drops its connection with this component.
    Subscription _subEventSelectionChanged;
    Subscription _subEventBoardChanged;
};
