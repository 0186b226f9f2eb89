#pragma once
// The board panel's sell button sells the selected item, as a drop on the recycle cell would.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BoardView;
class Game;
class GameManager;
class MergeBoard;

class MergeBoardSell final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SellSelected();

private:
    // The panel exists once the board has shown; it is looked up then.
    void OnShowBoard();
    BoardView* panelView() const;

    Ref<MergeBoard> _mergeBoard;
    Ref<BoardView> _view;
    Inject<Game> _game;
    Inject<GameManager> _gameManager;
    // Each drops its connection with this component.
    Subscription _subEventSell;
    Subscription _subEventShowBoard;
};
