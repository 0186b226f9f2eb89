#pragma once
// The in-game screen: the top bar (its own nested view) with the settings button, the stage label, the
// stage progress strip and the coin counter, and below it the notice banner for a one-line message. The
// strip, the counter and the banner are widgets of their own; until a template carries them the view works
// without them.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/StageProgress.h"
#include "ui/UIView.h"
#include "ui/widgets/IntVariableUIEffect.h"
#include "ui/widgets/NoticeBanner.h"

class Button;
class Text;
class StageProgress;
class IntVariableUIEffect;

class InGameView final : public UIView {
public:
    OwnedEvent<InGameView> EventSettings;
    Ref<UIView> topBar;
    Ref<Button> settingsButton;
    Ref<Text> stageText;
    Ref<SceneObject> stageProgressSlot;  // where the strip sits; switched off with it
    Ref<StageProgress> stageProgress;
    Ref<SceneObject> coinsSlot;
    Ref<Text> coinsText;  // the counter's label while no counter widget fills it
    Ref<IntVariableUIEffect> coins;
    Ref<NoticeBanner> notice;

    void DeclareFields(Fields& aFields) override;

    void AddListeners();
    void RemoveListeners();

private:
    void OnSettingsClick();
    // Each drops its connection with this component.
    Subscription _subOnClick;
};
