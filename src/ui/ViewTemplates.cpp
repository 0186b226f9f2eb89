#include "ui/ViewTemplates.h"

#include <functional>
#include <string>

#include "audio/SoundControl.h"
#include "audio/SoundManager.h"
#include "battle/StageRoomPoint.h"
#include "economy/RewardCoin.h"
#include "persistence/IntVariable.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/ArsenalItem.h"
#include "ui/ArsenalView.h"
#include "ui/BoardView.h"
#include "ui/DebriefingView.h"
#include "ui/GameOverView.h"
#include "ui/InGameView.h"
#include "ui/LobbyView.h"
#include "ui/PreloaderView.h"
#include "ui/SettingsView.h"
#include "ui/ShopItem.h"
#include "ui/ShopView.h"
#include "ui/TransitionView.h"
#include "ui/TutorialTemplate.h"
#include "ui/kit/UIKit.h"
#include "ui/kit/ViewStyle.h"
#include "ui/widgets/LocalizedText.h"

namespace {
// Above the board, which has a canvas of its own, and below the transition.
constexpr int DIALOG_SORTING_ORDER = 50;

// A screen that covers the play screen draws over the board and takes the pointer before it.
void RaiseAboveBoard(SceneObject& aRoot)
{
    Canvas& canvas = *aRoot.GetComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = DIALOG_SORTING_ORDER;
}

// A dialog's root: drawn above the board, over a dimmed screen when aShade.
std::unique_ptr<SceneObject> DialogRoot(const std::string& aName, const ViewStyle& aStyle, bool aShade = true)
{
    auto root = UIKit::ViewRoot(aName);
    RaiseAboveBoard(*root);
    if (aShade) UIKit::Panel(*root, "", aStyle.background);
    return root;
}

// Screens that cover the whole canvas switch themselves off once hidden, so they cost nothing.
template <class V>
V& AddView(SceneObject& aRoot, const ViewStyle& aStyle, const std::string& aName)
{
    V& v = aRoot.AddComponent<V>();
    v.disableSceneObjectWhenHidden = true;
    UIKit::ApplyPresets(v, aStyle, aName);
    return v;
}

// The parchment panel of a dialog with its title plate, centred aY above the middle of the screen.
SceneObject& DialogPanel(SceneObject& aRoot, const ViewStyle& aStyle, float aY = 0)
{
    SceneObject& panel = UIKit::Rect(aRoot, "Panel", {0.5f, 0.5f}, {0, aY}, {aStyle.width, aStyle.height});
    UIKit::Panel(panel, "ui/panel", aStyle.panel);
    SceneObject& plate = UIKit::Rect(panel, "Title", {0.5f, 1}, {0, -100}, {aStyle.width - 160, 130});
    UIKit::Panel(plate, "ui/panel_dark");
    UIKit::Label(plate, "Text", aStyle.title, aStyle.titleSize, aStyle.accent);
    return panel;
}

// The red close button in a dialog's top right corner.
Button& CloseButton(SceneObject& aPanel)
{
    Button& close = UIKit::MakeButton(aPanel, "CloseButton", "red", "", {1, 1}, {-70, -70}, {110, 110});
    UIKit::Icon(close.gameObject(), "Icon", "ui/close", {0.5f, 0.5f}, {0, 6}, {60, 60});
    return close;
}

std::unique_ptr<SceneObject> BuildTransition()
{
    const std::string name = "TransitionView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = UIKit::ViewRoot(name);
    // Above every other screen whatever order they were made in.
    Canvas& canvas = *root->GetComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    UIKit::Panel(*root, "", style.background);

    // Fire and frost staves crossed over the name: the forge's crest.
    UIKit::Icon(*root, "FireStaff", "weapons/weapon_08", {0.5f, 0.5f}, {0, 580}, {320, 320});
    Image& frost = UIKit::Icon(*root, "FrostStaff", "weapons/weapon_09", {0.5f, 0.5f}, {0, 580}, {320, 320});
    frost.transform().SetLocalEulerAngles({0, 0, 90});
    SceneObject& title = UIKit::Rect(*root, "Title", {0.5f, 0.5f}, {0, 300}, {style.width, 200});
    UIKit::Label(title, "Text", style.title, style.titleSize, style.accent);
    SceneObject& sub = UIKit::Rect(*root, "Subtitle", {0.5f, 0.5f}, {0, -330}, {style.width, 90});
    UIKit::Label(sub, "Text", style.subtitle, style.textSize, style.text, false);

    SceneObject& spinner = UIKit::Rect(*root, "Preloader", {0.5f, 0.5f}, {0, -60}, {260, 260});
    spinner.AddComponent<Canvas>();
    SceneObject& dot = UIKit::Rect(spinner, "Dot", {0.5f, 0.5f}, {0, 0}, {46, 46});
    Image& dotImage = UIKit::Panel(dot, "ui/coin");
    dotImage.type = ImageType::Simple;
    dotImage.raycastTarget = false;
    dot.SetActive(false);
    PreloaderView& preloader = spinner.AddComponent<PreloaderView>();
    preloader.dotTemplate = &dot;
    preloader.radius = 100;

    TransitionView& view = AddView<TransitionView>(*root, style, name);
    view.preloader = &preloader;
    return root;
}

std::unique_ptr<SceneObject> BuildInGame()
{
    const std::string name = "InGameView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = UIKit::ViewRoot(name);
    InGameView& view = AddView<InGameView>(*root, style, name);
    view.disableSceneObjectWhenHidden = false;  // it stays during play; a hide only slides it away

    // The bar hangs from the top edge, tall enough to clear a phone's notch.
    SceneObject& bar = root->AddChild(UIKit::ViewRoot("TopBar"));
    RectTransform& barRect = UIKit::Rt(bar);
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, style.barHeight + style.safeTop});
    barRect.SetAnchoredPosition({0, 0});
    UIKit::Panel(bar, "ui/top_bar", style.panel).type = ImageType::Simple;
    UIView& topBar = bar.AddComponent<UIView>();
    ViewStyle barStyle;
    barStyle.show = {"Slide", "SlideFromTop"};
    barStyle.hide = {"Slide", "SlideToTop"};
    UIKit::ApplyPresets(topBar, barStyle, name);
    view.topBar = &topBar;

    SceneObject& content = UIKit::Fill(bar, "Content", 0, 0, 0, style.safeTop);
    const float h = style.barHeight;
    Button& settings = UIKit::MakeButton(content, "SettingsButton", "blue", "", {0, 0.5f}, {36 + h * 0.4f, 6}, {h * 0.8f, h * 0.8f});
    UIKit::Icon(settings.gameObject(), "Gear", "ui/gear", {0.5f, 0.5f}, {0, 6}, {h * 0.52f, h * 0.52f});
    view.settingsButton = &settings;

    SceneObject& stage = UIKit::Rect(content, "Stage", {0.5f, 0.5f}, {-20, 30}, {440, 80});
    view.stageText = &UIKit::Label(stage, "Text", style.title, style.titleSize, style.text);
    LocalizedText::Set(*view.stageText, style.title, {"1"});
    // The rooms of the stage: a bar that fills as the hero walks, with a marker per room that opens as it passes.
    SceneObject& strip = UIKit::Rect(content, "StageProgress", {0.5f, 0.5f}, {-20, -36}, {420, 40});
    UIKit::Panel(strip, "ui/progress_bar_bg").raycastTarget = false;
    SceneObject& fillObject = UIKit::Fill(strip, "Fill", 6, 6, 6, 6);
    Image& fill = fillObject.AddComponent<Image>();
    fill.sprite = Sprites::Get("ui/progress_bar_fill");
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    SceneObject& rooms = UIKit::Rect(strip, "Rooms", {0, 0.5f}, {0, 0}, {420, 40});
    UIKit::Rt(rooms).SetPivot({0, 0.5f});
    SceneObject& point = UIKit::Rect(strip, "RoomPoint", {0, 0.5f}, {0, 0}, {56, 56});
    Image& circle = UIKit::Icon(point, "Circle", "ui/stage_node_locked", {0.5f, 0.5f}, {0, 0}, {56, 56});
    Image& roomIcon = UIKit::Icon(point, "Icon", "ui/star", {0.5f, 0.5f}, {0, 0}, {30, 30});
    auto& marker = point.AddComponent<StageRoomPoint>();
    marker.circleImage = &circle;
    marker.roomIcon = &roomIcon;
    point.SetActive(false);
    auto& progress = strip.AddComponent<StageProgress>();
    progress.fillImage = &fill;
    progress.roomsContainer = &rooms.transform();
    progress.stageRoomPointTemplate = &marker;
    view.stageProgressSlot = &strip;
    view.stageProgress = &progress;

    const float counterW = 300, counterH = h * 0.5f;
    Text& coins = UIKit::Counter(content, "Coins", "ui/coin", {1, 0.5f}, {-(36 + counterW * 0.5f), 6}, {counterW, counterH});
    view.coinsSlot = &coins.gameObject();
    view.coinsText = &coins;
    // The counter animates the money: it counts up to what arrives and pulses its coin.
    SceneObject& counter = *coins.gameObject().parent()->parent();
    auto& effect = counter.AddComponent<IntVariableUIEffect>();
    effect.countText = &coins;
    if (SceneObject* iconObject = counter.FindChild("Icon")) effect.icon = iconObject->GetComponent<Image>();
    effect.intVariable = AssetRegistry::Find<IntVariable>("Money");
    view.coins = &effect;

    // A one-line notice just below the bar, over the sky; hidden until there is something to say.
    SceneObject& banner = UIKit::Rect(*root, "Notice", {0.5f, 1}, {0, -(style.barHeight + style.safeTop + 70)}, {1020, 100});
    UIKit::Panel(banner, "ui/counter_bg").raycastTarget = false;
    CanvasGroup& bannerGroup = banner.AddComponent<CanvasGroup>();
    bannerGroup.blocksRaycasts = false;
    bannerGroup.interactable = false;
    SceneObject& bannerText = UIKit::Fill(banner, "Message", 30, 0, 30, 0);
    auto& notice = banner.AddComponent<NoticeBanner>();
    Text& noticeText = UIKit::Label(bannerText, "Text", "", 38, UIKit::Parchment());
    // One line whatever the message: the font gives way before the line breaks.
    noticeText.wrap = false;
    noticeText.resizeTextForBestFit = true;
    noticeText.resizeTextMinSize = 24;
    noticeText.resizeTextMaxSize = 38;
    notice.text = &noticeText;
    notice.group = &bannerGroup;
    banner.SetActive(false);
    view.notice = &notice;
    return root;
}

std::unique_ptr<SceneObject> BuildLobby()
{
    const std::string name = "LobbyView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = UIKit::ViewRoot(name);
    RaiseAboveBoard(*root);
    Image& shade = UIKit::Panel(*root, "", style.background);
    LobbyView& view = AddView<LobbyView>(*root, style, name);
    // The whole screen is the button.
    Button& area = root->AddComponent<Button>();
    area.targetGraphic = &shade;
    area.transition = SelectableTransition::None;
    view.clickAreaButton = &area;

    SceneObject& level = UIKit::Rect(*root, "Level", {0.5f, 0.5f}, {0, 220}, {style.width, 220});
    view.levelText = &UIKit::Label(level, "Text", "lobby.level", style.titleSize, style.accent);
    LocalizedText::Set(*view.levelText, "lobby.level", {"1"});
    SceneObject& tap = UIKit::Rect(*root, "Tap", {0.5f, 0.5f}, {0, -420}, {style.width, 100});
    UIKit::Label(tap, "Text", style.subtitle, style.textSize, style.text);

    SceneObject& hand = root->AddChild(UIKit::ViewRoot("Hand"));
    RectTransform& handRect = UIKit::Rt(hand);
    handRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handRect.SetSizeDelta({220, 220});
    handRect.SetAnchoredPosition({60, -180});
    Image& handImage = UIKit::Panel(hand, "ui/hand_hint");
    handImage.type = ImageType::Simple;
    handImage.raycastTarget = false;
    UIView& handView = hand.AddComponent<UIView>();
    ViewStyle handStyle;
    handStyle.loop = style.loop;
    UIKit::ApplyPresets(handView, handStyle, name);
    view.hand = &handRect;
    return root;
}

// A dialog on a dimmed screen: a parchment panel with a title plate and a main button. aWire hands the view
// its widgets (the panel, the main button or none).
template <class V>
Resources::Builder Dialog(std::string aName, bool aShade, const char* aButtonColour,
                          std::function<void(V&, SceneObject&, Button*, const ViewStyle&)> aWire = {})
{
    return [name = std::move(aName), aShade, aButtonColour, wire = std::move(aWire)]() {
        const ViewStyle style = ViewStyle::Load(name);
        auto root = DialogRoot(name, style, aShade);
        V& view = AddView<V>(*root, style, name);
        SceneObject& panel = DialogPanel(*root, style);
        if (!style.subtitle.empty()) {
            SceneObject& body = UIKit::Fill(panel, "Body", 80, 260, 80, 200);
            Text& t = UIKit::Label(body, "Text", style.subtitle, style.textSize, UIKit::Ink(), false);
            t.outline = false;
        }
        Button* main = nullptr;
        if (!style.button.empty())
            main = &UIKit::MakeButton(panel, "MainButton", aButtonColour, style.button, {0.5f, 0}, {0, 130}, {520, 160}, 56);
        if (wire) wire(view, panel, main, style);
        return root;
    };
}

// The reward: a big coin with the amount under the subtitle; on claim its copies burst out and fly to the
// money counter.
void WireDebriefing(DebriefingView& aView, SceneObject& aPanel, Button* aMain, const ViewStyle& aStyle)
{
    aView.claimButton = aMain;
    if (SceneObject* title = aPanel.FindChild("Title"))
        if (SceneObject* text = title->FindChild("Text")) aView.title = text->GetComponent<Text>();
    SceneObject& reward = UIKit::Rect(aPanel, "Reward", {0.5f, 0.5f}, {0, -40}, {aStyle.width - 200, 200});
    SceneObject& coinArea = UIKit::Rect(reward, "Coins", {0.5f, 0.5f}, {-120, 0}, {160, 160});
    Image& coin = UIKit::Icon(coinArea, "Coin", "ui/coin", {0.5f, 0.5f}, {0, 0}, {150, 150});
    SceneObject& amountArea = UIKit::Rect(reward, "Amount", {0.5f, 0.5f}, {110, 0}, {300, 140});
    Text& amount = UIKit::Label(amountArea, "Text", "0", 96, UIKit::Gold());
    RewardCoin& coins = reward.AddComponent<RewardCoin>();
    coins.coinIcon = &coin;
    coins.amountText = &amount;
    aView.rewardCoin = &coins;
}
// The settings dialog: a switch row each for sound, music and vibration, the privacy policy, the version line
// and a close button in the corner.
std::unique_ptr<SceneObject> BuildSettings()
{
    const std::string name = "SettingsView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = DialogRoot(name, style);
    SettingsView& view = AddView<SettingsView>(*root, style, name);
    SceneObject& panel = DialogPanel(*root, style);
    view.closeButton = &CloseButton(panel);

    // A switch: the off track always, the on track over it while on.
    const auto row = [&](const char* aName, const char* aIcon, const char* aLabel, float aY) -> Toggle& {
        SceneObject& r = UIKit::Rect(panel, aName, {0.5f, 0.5f}, {0, aY}, {style.width - 160, 130});
        UIKit::Icon(r, "Icon", aIcon, {0, 0.5f}, {60, 0}, {100, 100});
        SceneObject& labelArea = UIKit::Rect(r, "Label", {0, 0.5f}, {330, 0}, {360, 100});
        Text& label = UIKit::Label(labelArea, "Text", aLabel, style.textSize, UIKit::Ink());
        label.alignment = TextAnchor::MiddleLeft;
        label.outline = false;
        SceneObject& switchObject = UIKit::Rect(r, "Switch", {1, 0.5f}, {-100, 0}, {180, 96});
        Image& track = UIKit::Panel(switchObject, "ui/toggle_off");
        track.type = ImageType::Simple;
        track.preserveAspect = true;
        SceneObject& on = UIKit::Fill(switchObject, "On");
        Image& onImage = UIKit::Panel(on, "ui/toggle_on");
        onImage.type = ImageType::Simple;
        onImage.preserveAspect = true;
        onImage.raycastTarget = false;
        Toggle& toggle = switchObject.AddComponent<Toggle>();
        toggle.targetGraphic = &track;
        toggle.graphic = &onImage;
        return toggle;
    };
    Toggle& sound = row("Sound", "ui/sound_on", "settings.sound", 290);
    sound.gameObject().AddComponent<SoundControl>();
    view.soundToggle = &sound;
    Toggle& music = row("Music", "ui/music_on", "settings.music", 150);
    music.gameObject().AddComponent<MusicControl>();
    view.musicToggle = &music;
    view.hapticToggle = &row("Vibration", "ui/vibration_on", "settings.vibration", 10);

    // The language: its label on the left, a button naming the current language on the right.
    SceneObject& language = UIKit::Rect(panel, "Language", {0.5f, 0.5f}, {0, -130}, {style.width - 160, 130});
    SceneObject& languageLabel = UIKit::Rect(language, "Label", {0, 0.5f}, {200, 0}, {360, 100});
    Text& languageCaption = UIKit::Label(languageLabel, "Text", "settings.language", style.textSize, UIKit::Ink());
    languageCaption.alignment = TextAnchor::MiddleLeft;
    languageCaption.outline = false;
    Button& languageButton = UIKit::MakeButton(language, "LanguageButton", "orange", "English", {1, 0.5f}, {-150, 0}, {280, 110}, 44);
    view.languageButton = &languageButton;
    view.languageText = languageButton.gameObject().FindChild("Label")->FindChild("Text")->GetComponent<Text>();

    view.policyButton = &UIKit::MakeButton(panel, "PolicyButton", "blue", "settings.policy", {0.5f, 0.5f}, {0, -280},
                                           {600, 130}, 44);
    SceneObject& version = UIKit::Rect(panel, "Version", {0.5f, 0}, {0, 130}, {style.width - 160, 60});
    Text& versionText = UIKit::Label(version, "Text", "", 32, UIKit::Ink(), false);
    versionText.outline = false;
    view.versionText = &versionText;
    return root;
}

// A vertical scrolling list over the panel below aTop: the returned content grows with its rows.
RectTransform& ScrollList(SceneObject& aPanel, float aTop)
{
    SceneObject& viewport = UIKit::Fill(aPanel, "Viewport", 60, 100, 60, aTop);
    Image& viewportImage = viewport.AddComponent<Image>();
    viewportImage.color = Color(0, 0, 0, 0.06f);  // takes the drags that scroll the list
    viewport.AddComponent<RectMask2D>();
    SceneObject& content = viewport.AddChild(SceneObject::CreateDormantUI("Items"));
    RectTransform& contentRect = UIKit::Rt(content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 14;
    column.padding = RectOffset{12, 12, 12, 12};
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandWidth = true;
    ContentSizeFitter& fit = content.AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.viewport = &UIKit::Rt(viewport);
    scroll.horizontal = false;
    scroll.vertical = true;
    return contentRect;
}

// A list row's text: a gold title on the upper half, the description under it, between aLeft and aRight.
struct RowTexts {
    Text* title;
    Text* description;
};
RowTexts TitleOverDescription(SceneObject& aRow, float aHeight, float aLeft, float aRight, int aTitleSize, int aTextSize)
{
    SceneObject& title = UIKit::Fill(aRow, "Title", aLeft, aHeight * 0.5f, aRight, 24);
    Text& titleText = UIKit::Label(title, "Text", "", aTitleSize, UIKit::Gold());
    titleText.alignment = TextAnchor::MiddleLeft;
    titleText.wrap = false;
    SceneObject& description = UIKit::Fill(aRow, "Description", aLeft, 22, aRight, aHeight * 0.5f + 4);
    Text& descriptionText = UIKit::Label(description, "Text", "", aTextSize, UIKit::Ink(), false);
    descriptionText.alignment = TextAnchor::UpperLeft;
    descriptionText.outline = false;
    return {&titleText, &descriptionText};
}

// One arsenal card: the level badge, the picture, the title over the description; a lock over the whole card
// while the weapon is not opened. The card is the button; its background takes the highlight.
ArsenalItem& BuildArsenalCard(SceneObject& aParent, float aWidth)
{
    const float h = 200;
    SceneObject& card = UIKit::Rect(aParent, "ArsenalItem", {0.5f, 1}, {0, -h * 0.5f}, {aWidth, h});
    Image& background = UIKit::Panel(card, "ui/panel_dark", Color::white);
    LayoutElement& layout = card.AddComponent<LayoutElement>();
    layout.preferredHeight = h;
    ArsenalItem& item = card.AddComponent<ArsenalItem>();
    item.backgroundImage = &background;
    Button& button = card.AddComponent<Button>();
    button.targetGraphic = &background;
    item.button = &button;

    SceneObject& badge = UIKit::Rect(card, "Level", {0, 0.5f}, {60, 0}, {80, 80});
    UIKit::Panel(badge, "ui/counter_bg").raycastTarget = false;
    item.levelText = &UIKit::Label(badge, "Text", "1", 40, UIKit::Gold());
    item.weaponImage = &UIKit::Icon(card, "Picture", "weapons/weapon_01", {0, 0.5f}, {200, 0}, {150, 150});
    const RowTexts texts = TitleOverDescription(card, h, 300, 40, 38, 24);
    item.titleText = texts.title;
    item.descriptionText = texts.description;

    SceneObject& locker = UIKit::Fill(card, "Locker");
    Image& shade = UIKit::Panel(locker, "ui/panel_dark", Color(0.25f, 0.22f, 0.2f, 0.82f));
    shade.raycastTarget = false;
    UIKit::Icon(locker, "Lock", "ui/lock", {1, 0.5f}, {-90, 0}, {90, 90});
    locker.SetActive(false);
    item.locker = &locker;
    return item;
}

// The arsenal: every weapon as a card in a scrolling list.
std::unique_ptr<SceneObject> BuildArsenal()
{
    const std::string name = "ArsenalView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = DialogRoot(name, style);
    ArsenalView& view = AddView<ArsenalView>(*root, style, name);
    SceneObject& panel = DialogPanel(*root, style, -60);
    view.closeButton = &CloseButton(panel);
    view.arsenalItemsContainer = &ScrollList(panel, 210);
    ArsenalItem& card = BuildArsenalCard(*root, style.width - 144);
    card.gameObject().SetActive(false);
    view.arsenalItemTemplate = &card;
    return root;
}

// One shop row: the picture with its level, the title over the description, and on the right the buy
// button with the price, or the locker when the row is not for sale yet.
ShopItem& BuildShopRow(SceneObject& aParent, float aWidth)
{
    const float h = 210;
    SceneObject& row = UIKit::Rect(aParent, "ShopItem", {0.5f, 1}, {0, -h * 0.5f}, {aWidth, h});
    UIKit::Panel(row, "ui/panel_dark", UIKit::Parchment()).raycastTarget = false;
    LayoutElement& layout = row.AddComponent<LayoutElement>();
    layout.preferredHeight = h;
    ShopItem& item = row.AddComponent<ShopItem>();

    item.weaponImage = &UIKit::Icon(row, "Picture", "weapons/weapon_01", {0, 0.5f}, {110, 0}, {150, 150});
    SceneObject& level = UIKit::Rect(row, "Level", {0, 1}, {52, -52}, {80, 70});
    Text& levelText = UIKit::Label(level, "Text", "lvl<br>1", 24, UIKit::Gold());
    item.levelText = &levelText;

    const float textLeft = 210, textRight = 252;
    const RowTexts texts = TitleOverDescription(row, h, textLeft, textRight, 34, 22);
    item.titleText = texts.title;
    item.descriptionText = texts.description;

    Button& buy = UIKit::MakeButton(row, "BuyButton", "green", "", {1, 0.5f}, {-130, 4}, {220, 120});
    UIKit::Icon(buy.gameObject(), "Coin", "ui/coin", {0, 0.5f}, {46, 6}, {56, 56});
    SceneObject& price = UIKit::Fill(buy.gameObject(), "Price", 78, 16, 14, 0);
    Text& priceText = UIKit::Label(price, "Text", "0", 40, Color::white);
    priceText.wrap = false;
    item.priceText = &priceText;
    item.button = &buy;

    SceneObject& locker = UIKit::Rect(row, "Locker", {1, 0.5f}, {-130, 4}, {220, 120});
    UIKit::Panel(locker, "ui/button_grey").raycastTarget = false;
    UIKit::Icon(locker, "Lock", "ui/lock", {0.5f, 0.5f}, {0, 8}, {70, 70});
    locker.SetActive(false);
    item.locker = &locker;
    return item;
}

// A tab: a grey face, the orange face over it while on.
Toggle& Tab(SceneObject& aParent, const char* aName, const char* aLabel, Vector2 aPosition, Vector2 aSize, ToggleGroup& aGroup)
{
    SceneObject& o = UIKit::Rect(aParent, aName, {0.5f, 1}, aPosition, aSize);
    Image& off = UIKit::Panel(o, "ui/button_grey");
    SceneObject& onObject = UIKit::Fill(o, "On");
    Image& on = UIKit::Panel(onObject, "ui/button_orange");
    on.raycastTarget = false;
    SceneObject& label = UIKit::Fill(o, "Label", 12, aSize.y * 0.14f, 12, 0);
    UIKit::Label(label, "Text", aLabel, 44, Color::white);
    Toggle& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &off;
    toggle.graphic = &on;
    toggle.SetGroup(&aGroup);
    return toggle;
}

// The shop: weapons and supplies tabs over one scrolling list of rows.
std::unique_ptr<SceneObject> BuildShop()
{
    const std::string name = "ShopView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = DialogRoot(name, style);
    ShopView& view = AddView<ShopView>(*root, style, name);
    // A little low, so the money in the top bar stays in sight.
    SceneObject& panel = DialogPanel(*root, style, -60);
    view.closeButton = &CloseButton(panel);

    ToggleGroup& tabs = panel.AddComponent<ToggleGroup>();
    const Vector2 tabSize{(style.width - 200) * 0.5f, 110};
    view.weaponsToggle = &Tab(panel, "WeaponsTab", "shop.weapons", {-tabSize.x * 0.5f - 10, -250}, tabSize, tabs);
    view.consumablesToggle = &Tab(panel, "SuppliesTab", "shop.supplies", {tabSize.x * 0.5f + 10, -250}, tabSize, tabs);

    view.itemsContainer = &ScrollList(panel, 330);

    // The row template waits switched off outside the list (the list is rebuilt at the first show).
    ShopItem& row = BuildShopRow(*root, style.width - 144);
    row.gameObject().SetActive(false);
    view.shopItemTemplate = &row;
    return root;
}

// The information strip over the board: the title and description on the left, info and sell on the right.
// The board places and sizes the panel when it shows, so everything hangs from the panel's edges.
std::unique_ptr<SceneObject> BuildBoard()
{
    const std::string name = "BoardView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = UIKit::ViewRoot(name);
    BoardView& view = root->AddComponent<BoardView>();
    UIKit::ApplyPresets(view, style, name);

    SceneObject& panel = UIKit::Rect(*root, "PanelBoard", {0.5f, 0.5f}, {0, 0}, {style.width, style.height});
    UIKit::Rt(panel).SetPivot({0.5f, 0});
    UIKit::Panel(panel, "ui/panel", style.panel).raycastTarget = false;
    view.panelBoard = &UIKit::Rt(panel);

    // Title over the description; info at the top right, the sell group at the bottom right.
    const float h = style.height;
    const float pad = 40;  // the wooden frame of the panel sprite
    const float infoSize = 64;
    const float sellW = 200, sellH = 70;
    const float titleBand = 48;
    SceneObject& title = UIKit::Fill(panel, "Title", pad + 26, h - pad - titleBand, pad + infoSize + 12, pad - 4);
    Text& titleText = UIKit::Label(title, "Text", style.title, style.titleSize, style.accent);
    titleText.alignment = TextAnchor::MiddleLeft;
    titleText.wrap = false;
    view.textTitle = &titleText;
    SceneObject& description = UIKit::Fill(panel, "Description", pad + 26, pad - 6, pad + sellW + 12, pad + titleBand);
    Text& descriptionText = UIKit::Label(description, "Text", "", style.textSize, style.text, false);
    descriptionText.alignment = TextAnchor::UpperLeft;
    descriptionText.outline = false;
    view.textDescription = &descriptionText;

    Button& info = UIKit::MakeButton(panel, "InfoButton", "blue", "i", {1, 1}, {-(pad + infoSize * 0.5f), -(pad - 8 + infoSize * 0.5f)},
                                     {infoSize, infoSize}, 40);
    view.buttonInfo = &info;
    // The sell group is the sell button's parent: switching it switches the button and its price together.
    SceneObject& group = UIKit::Rect(panel, "SellGroup", {1, 0}, {-(pad + sellW * 0.5f), pad - 12 + sellH * 0.5f}, {sellW, sellH});
    Button& sell = UIKit::MakeButton(group, "SellButton", "orange", "", {0.5f, 0.5f}, {0, 0}, {sellW, sellH});
    view.buttonSell = &sell;
    UIKit::Icon(sell.gameObject(), "Coin", "ui/coin", {0, 0.5f}, {sellH * 0.45f, sellH * 0.05f}, {sellH * 0.56f, sellH * 0.56f});
    SceneObject& priceArea = UIKit::Fill(sell.gameObject(), "Price", sellH * 0.8f, sellH * 0.14f, 12, 0);
    Text& sellPrice = UIKit::Label(priceArea, "Text", "0", 30, Color::white);
    sellPrice.wrap = false;  // the dearest weapons sell for seven digits
    view.textSellPrice = &sellPrice;
    return root;
}
} // namespace

void ViewTemplates::Register()
{
    Resources::Register("UI/TransitionView/TransitionView", BuildTransition);
    Resources::Register("UI/InGameView/InGameView", BuildInGame);
    Resources::Register("UI/LobbyView/LobbyView", BuildLobby);
    Resources::Register("UI/GameOverView/GameOverView",
                        Dialog<GameOverView>("GameOverView", true, "green",
                                             [](GameOverView& v, SceneObject&, Button* aMain, const ViewStyle&) { v.restartButton = aMain; }));
    Resources::Register("UI/DebriefingView/DebriefingView", Dialog<DebriefingView>("DebriefingView", true, "orange", WireDebriefing));
    Resources::Register("UI/SettingsView/SettingsView", BuildSettings);
    TutorialTemplate::Register();
    Resources::Register("UI/BoardView/BoardView", BuildBoard);
    Resources::Register("UI/ArsenalView/ArsenalView", BuildArsenal);
    Resources::Register("UI/ShopView/ShopView", BuildShop);
}
