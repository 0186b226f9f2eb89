/*
 * Drives the in-game screen: Init creates the view hidden, Show connects the settings button and
 * reveals it, and Hide undoes both. A settings click travels from the view's EventSettings to
 * SettingsHandler, which tells its own listeners and then opens the settings screen. The stage
 * label, progress strip and top bar are set through chainable calls that do nothing while there is
 * no view.
 */
#include "ui/InGameController.h"

#include "core/Game.h"
#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "ui/FindUi.h"
#include "platform/Text.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "ui/Menu.h"
#include "ui/SettingsController.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/MoneyText.h"

void InGameController::Init()
{
    CreateView(*this, "UI/InGameView/InGameView");
    InGameView* v = view();
    if (!v) return;
    v->HideView(true);
    // The strip starts switched off and appears when ShowStageProgress(true) is called.
    if (SceneObject* strip = v->stageProgressSlot.Get()) strip->SetActive(false);
}

void InGameController::Show(bool aInstant)
{
    InGameView* v = view();
    if (!v) return;
    _subEventSettings = v->EventSettings.Connect(this, &InGameController::SettingsHandler);
    v->AddListeners();
    BindCoinsLabel(*v);
    v->ShowView(aInstant);
    // What the save store had to do at start (repair, memory only) is told the first time play shows.
    if (NoticeBanner* banner = v->notice.Get())
        if (std::string notice = Prefs::TakeNotice(); !notice.empty()) banner->Show(notice);
}

void InGameController::Hide(bool aInstant)
{
    InGameView* v = view();
    if (!v) return;
    _subEventSettings.Reset();
    v->RemoveListeners();
    v->HideView(aInstant);
}

void InGameController::DeclareFields(Fields& aFields)
{
    ViewController::DeclareFields(aFields);
    aFields.Injected(_gameManager);
}

void InGameController::BindCoinsLabel(InGameView& aView)
{
    // The counter widget animates the money itself; until the view has one, its label follows the money.
    if (aView.coins || _coinsBound) return;
    GameManager* gm = _gameManager.Get();
    IntVariable* money = gm ? gm->money : nullptr;
    Text* label = aView.coinsText.Get();
    if (!money || !label) return;
    // Set only after both the money variable and the label are found, so a Show that comes too
    // early leaves the next one free to try again. Hide does not drop this connection, so the
    // label keeps following the money while the screen is hidden.
    _coinsBound = true;
    // The connection reports changes only, so the present amount has to be written here first.
    MoneyText::ShowCounter(*label, money->Value());
    Ref<Text> handle(label);
    _subMoneyLabel = money->OnValueChanged.Connect(label, [handle](int aValue) {
        if (Text* t = handle.Get()) MoneyText::ShowCounter(*t, aValue);
    });
}

void InGameController::SettingsHandler()
{
    Log::Info("SettingsHandler");
    // Listeners hear the click before the settings screen opens, and so before its Show sets the
    // time scale to zero.
    onSettingsClick.Invoke();
    if (SettingsController* settings = FindUi<SettingsController>(game())) settings->Show(false);
}

InGameController& InGameController::SetStage(const std::string& aFormatKey, int aStage)
{
    if (InGameView* v = view())
        if (Text* t = v->stageText.Get()) LocalizedText::Set(*t, aFormatKey, {ToText(aStage)});
    return *this;
}

InGameController& InGameController::ShowStageProgress(bool aValue)
{
    if (InGameView* v = view())
        if (SceneObject* strip = v->stageProgressSlot.Get()) strip->SetActive(aValue);
    return *this;
}

InGameController& InGameController::ShowTopBar(bool aVisible, bool aInstant)
{
    if (InGameView* v = view())
        if (UIView* bar = v->topBar.Get()) bar->SetVisibility(aVisible, aInstant);
    return *this;
}

IntVariableUIEffect* InGameController::GetCoin() const
{
    InGameView* v = view();
    // Null has two causes, no view or a view without the widget, so callers must check it either
    // way.
    return v ? v->coins.Get() : nullptr;
}
