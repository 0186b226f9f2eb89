#pragma once
// An enemy's chance to drop a chest as it dies.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class CharacterMaster;
class GameManager;

class CharacterChest final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDie();

    Ref<CharacterMaster> _master;
    Inject<GameManager> _gameManager;
    // Each drops its connection with this component.
    Subscription _subEventDie;
};
