#pragma once
// Restores the board when the level is prepared (placing the very first item on the installation's first
// start) and writes the whole board as one commit whenever the app is paused.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class GameManager;
class MergeBoard;

class MergeBoardSave final : public Component {
public:
    static constexpr const char* FIRST_ITEM_PREF_NAME = "first_item_spawned";

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool aPaused) override;

    void Load();
    // Every cell writes or deletes its keys; the store commits them together or not at all.
    void Save();

private:
    Ref<MergeBoard> _mergeBoard;
    Inject<GameManager> _gameManager;
    // Each drops its connection with this component.
    Subscription _subEventPrepareLevel;
};
