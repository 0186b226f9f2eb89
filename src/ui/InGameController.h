#pragma once
// The in-game screen's controller: shows the top bar during play, opens the settings screen from its
// button, and forwards the battle's stage label, progress strip and coin counter to the view.
#include <string>
#include <vector>

#include "platform/Event.h"
#include "ui/InGameView.h"
#include "ui/ViewController.h"

class GameManager;
class Sprite;

class InGameController final : public ViewController<InGameView> {
public:
    OwnedEvent<InGameController> onSettingsClick;

    void DeclareFields(Fields& aFields) override;
    void Init() override;
    void Show(bool aInstant) override;
    void Hide(bool aInstant) override;

    void SettingsHandler();

    InGameController& SetStage(const std::string& aFormatKey, int aStage);
    InGameController& ShowStageProgress(bool aValue);
    InGameController& ShowTopBar(bool aVisible, bool aInstant);
    // Null until the view carries the counter widget.
    IntVariableUIEffect* GetCoin() const;

private:
    void BindCoinsLabel(InGameView& aView);
    Inject<GameManager> _gameManager;
    bool _coinsBound = false;
    // Each drops its connection with this component.
    Subscription _subEventSettings;
    Subscription _subMoneyLabel;
};
