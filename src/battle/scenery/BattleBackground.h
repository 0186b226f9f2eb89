#pragma once
// The scenery that scrolls past the hero: a strip of background pieces that moves left at the hero's walking
// speed for one room's distance, recycling the piece that leaves on the left to the right end; the end of a
// scroll starts the next room.
#include <vector>

#include "battle/scenery/SceneryTemplates.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class BattleMaster;
class GameManager;
class Transform;

class BattleBackground final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isMoving() const { return _isMoving; }
    float movedDistance() const { return _movedDistance; }
    // Leftmost first.
    const std::vector<Ref<Transform>>& backgrounds() const { return _backgrounds; }

    int backgroundPartCount = SceneryTemplates::BACKGROUND_PART_COUNT;
    Ref<Transform> backgroundContainer;
    float backgroundDistance = SceneryTemplates::BACKGROUND_DISTANCE;
    float destroyDistance = SceneryTemplates::DESTROY_DISTANCE;

private:
    void OnPrepareLevel();
    void OnStartStage();
    Task<void> AddBackground();

    Inject<GameManager> _gameManager;
    Ref<BattleMaster> _battleMaster;
    bool _isMoving = false;
    float _moveSpeed = 0;
    int _lastBackgroundIndex = 0;
    std::vector<Ref<Transform>> _backgrounds;
    float _movedDistance = 0;
    // Each drops its connection with this component.
    Subscription _subEventPrepareLevel;
    Subscription _subEventStartStage;
};
