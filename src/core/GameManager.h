#pragma once
// The game's flow hub: raises the start, level, money, energy, chest and stage-failed events that the small
// components beside it react to, and holds the player's money and energy.
#include "core/MasterSingleton.h"
#include "platform/Event.h"

class IntVariable;

class GameManager final : public MasterSingleton<GameManager> {
public:
    void DeclareFields(Fields& aFields) override;
    void Start() override;

    // False while the variable is missing: nothing can be afforded then.
    bool HasMoney(int aValue) const;
    bool HasEnergy(int aValue) const;

    // Each raises its event only when it has subscribers.
    void CallEventStartGame();
    void CallEventPrepareLevel();
    void CallEventLevelPrepared();
    void CallEventMoneyChange(int aValue);
    void CallEventEnergyChange(int aValue);
    void CallEventAddChest();
    void CallEventStageFailed();

    // Applies a requested money change (the money handler calls it on EventMoneyChange). A sum beyond the
    // 32-bit range stops at the limit instead of wrapping round.
    void AddMoney(int aDelta);

    IntVariable* money = nullptr;
    IntVariable* energy = nullptr;

    OwnedEvent<GameManager> EventStartGame;
    OwnedEvent<GameManager> EventPrepareLevel;
    OwnedEvent<GameManager> EventLevelPrepared;
    OwnedEvent<GameManager, int> EventMoneyChange;
    OwnedEvent<GameManager> EventMoneyChanged;
    OwnedEvent<GameManager, int> EventEnergyChange;
    OwnedEvent<GameManager> EventEnergyChanged;
    OwnedEvent<GameManager> EventAddChest;
    OwnedEvent<GameManager> EventStageFailed;
};
