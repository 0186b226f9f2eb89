#pragma once
// The selection frame over the selected cell, and the board panel's text for the selected item. A cleared
// selection only hides the frame: the panel keeps the last item's text until the board resets it.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class BoardController;
class Game;
class GameSettings;
class Image;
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
    BoardController* boardController();

    Ref<MergeBoard> _mergeBoard;
    const GameSettings* _gameSettings = nullptr;
    Ref<Image> _selection;
    Inject<Game> _game;
    // Each drops its connection with this component.
    Subscription _subEventSelectionChanged;
};
