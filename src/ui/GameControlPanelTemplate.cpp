#include "ui/GameControlPanelTemplate.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/GenerateButton.h"
#include "board/ItemChain.h"
#include "economy/ConsumableData.h"
#include "economy/ConsumableLibrary.h"
#include "economy/consumables/ConsumableCooldown.h"
#include "economy/consumables/ConsumableCount.h"
#include "economy/consumables/ConsumableDrag.h"
#include "economy/consumables/ConsumableMaster.h"
#include "economy/consumables/ConsumableShop.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelView.h"
#include "ui/widgets/ButtonEffects.h"
#include "ui/widgets/LocalizedText.h"
#include "util/Strings.h"
#include "util/TweenRotate.h"

namespace {
// How one consumable's button looks and what it does when used, by the consumable's id.
struct ConsumableButtonTuning {
    std::string id;
    std::string effect;  // component type: ConsumableHeal, ConsumableMissileStrike
    std::string skin = "ui/button_blue";
};

struct Tuning {
    float height = 600;
    int labelSize = 44;
    int smallLabelSize = 36;
    float buttonHeight = 220;
    float sideButtonWidth = 280;
    float generateButtonWidth = 420;
    Vector2 attackButtonSize{640, 260};
    float switchPanelDuration = 0.2f;
    float showDuration = 0.35f;
    float hideDuration = 0.25f;
    Color chestCooldownColor{1.0f, 0.886f, 0.478f, 0.85f};
    float consumableButtonSize = 160;
    // Centre of the first consumable button from the panel's top left; the others follow downwards.
    Vector2 consumableColumn{145, 275};
    float consumableSpacing = 180;
    std::vector<ConsumableButtonTuning> consumables;
};

constexpr Color INK{0x2b / 255.0f, 0x1d / 255.0f, 0x14 / 255.0f, 1.0f};
constexpr Color PARCHMENT{0xfb / 255.0f, 0xee / 255.0f, 0xd3 / 255.0f, 1.0f};
constexpr Color GOLD_LIGHT{0xff / 255.0f, 0xe2 / 255.0f, 0x7a / 255.0f, 1.0f};

Tuning ReadTuning(const std::string& aFile)
{
    Tuning t;
    std::ifstream in(aFile);
    if (!in) {
        Log::Warning("GameControlPanelView: no tuning at " + aFile + "; built-in values");
        return t;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        t.height = j.value("height", t.height);
        t.labelSize = j.value("labelSize", t.labelSize);
        t.smallLabelSize = j.value("smallLabelSize", t.smallLabelSize);
        t.buttonHeight = j.value("buttonHeight", t.buttonHeight);
        t.sideButtonWidth = j.value("sideButtonWidth", t.sideButtonWidth);
        t.generateButtonWidth = j.value("generateButtonWidth", t.generateButtonWidth);
        if (j.contains("attackButtonSize")) t.attackButtonSize = {j["attackButtonSize"][0], j["attackButtonSize"][1]};
        t.switchPanelDuration = j.value("switchPanelDuration", t.switchPanelDuration);
        t.showDuration = j.value("showDuration", t.showDuration);
        t.hideDuration = j.value("hideDuration", t.hideDuration);
        if (j.contains("chestCooldownColor")) {
            const auto& c = j["chestCooldownColor"];
            t.chestCooldownColor = {c[0], c[1], c[2], c[3]};
        }
        t.consumableButtonSize = j.value("consumableButtonSize", t.consumableButtonSize);
        if (j.contains("consumableColumn")) t.consumableColumn = {j["consumableColumn"][0], j["consumableColumn"][1]};
        t.consumableSpacing = j.value("consumableSpacing", t.consumableSpacing);
        for (const auto& c : j.value("consumables", nlohmann::json::array())) {
            ConsumableButtonTuning b;
            b.id = c.at("id").get<std::string>();
            b.effect = c.at("effect").get<std::string>();
            b.skin = c.value("skin", b.skin);
            t.consumables.push_back(std::move(b));
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("GameControlPanelView: bad tuning in " + aFile + ": " + e.what());
    }
    return t;
}

RectTransform& Rt(SceneObject& aObject) { return static_cast<RectTransform&>(aObject.transform()); }

// A child placed by anchor (its pivot sits on the anchor point) at an offset.
SceneObject& Place(SceneObject& aParent, const char* aName, Vector2 aAnchor, Vector2 aPosition, Vector2 aSize)
{
    SceneObject& o = aParent.AddChild(SceneObject::CreateDormantUI(aName));
    RectTransform& r = Rt(o);
    r.SetAnchors(aAnchor, aAnchor);
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(aSize);
    r.SetAnchoredPosition(aPosition);
    return o;
}

SceneObject& Stretch(SceneObject& aParent, const char* aName)
{
    SceneObject& o = aParent.AddChild(SceneObject::CreateDormantUI(aName));
    Rt(o).SetAnchors({0, 0}, {1, 1});
    Rt(o).SetSizeDelta({0, 0});
    Rt(o).SetAnchoredPosition({0, 0});
    return o;
}

Image& Picture(SceneObject& aObject, const char* aSprite, ImageType aType = ImageType::Simple)
{
    Image& image = aObject.AddComponent<Image>();
    image.sprite = Sprites::Get(aSprite);
    image.type = aType;
    image.preserveAspect = aType == ImageType::Simple;
    return image;
}

Text& Label(SceneObject& aParent, const char* aName, const char* aText, int aSize, Vector2 aAnchor, Vector2 aPosition,
            Vector2 aSize2, TextAnchor aAlign = TextAnchor::MiddleCenter)
{
    SceneObject& o = Place(aParent, aName, aAnchor, aPosition, aSize2);
    Text& t = o.AddComponent<Text>();
    t.text = aText;
    t.fontSize = aSize;
    t.bold = true;
    t.alignment = aAlign;
    t.color = Color::white;
    t.outline = true;
    t.outlineColor = INK;
    t.outlineDistance = 3.0f;
    t.raycastTarget = false;
    t.wrap = false;
    // One line: a longer language or a larger number shrinks the font instead of leaving the button.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = aSize;
    t.resizeTextMinSize = Mathf::Max(10, aSize / 2);
    if (Strings::IsKey(aText)) LocalizedText::Set(t, aText);
    return t;
}

// A chunky skinned button: the face, an icon on its left and a label; pressing squashes it.
Button& BigButton(SceneObject& aParent, const char* aName, const char* aSkin, const char* aIcon, const char* aText,
                  Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aLabelSize)
{
    SceneObject& o = Place(aParent, aName, aAnchor, aPosition, aSize);
    Image& face = Picture(o, aSkin, ImageType::Sliced);
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();
    const float iconSize = aSize.y * 0.62f;
    const bool withText = aText && *aText;
    // The face's lip takes the bottom tenth, so contents sit a little above the centre.
    const float lift = aSize.y * 0.05f;
    if (withText) {
        SceneObject& icon = Place(o, "Icon", {0, 0.5f}, {iconSize * 0.5f + aSize.y * 0.16f, lift}, {iconSize, iconSize});
        Picture(icon, aIcon).raycastTarget = false;
        const float left = iconSize + aSize.y * 0.16f;
        Label(o, "Label", aText, aLabelSize, {0, 0.5f}, {left + (aSize.x - left) * 0.5f - aSize.y * 0.06f, lift},
              {aSize.x - left - aSize.y * 0.12f, aSize.y * 0.6f});
    } else {
        SceneObject& icon = Place(o, "Icon", {0.5f, 0.5f}, {0, lift}, {iconSize, iconSize});
        Picture(icon, aIcon).raycastTarget = false;
    }
    return button;
}

// The purchase button: the weapon for sale on the left, "Forge" over its price on the right. The purchase
// itself is the GenerateButton on it, selling from the shop chain.
Button& ForgeButton(SceneObject& aParent, Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aPriceSize, int aCaptionSize)
{
    Button& button = BigButton(aParent, "GenerateButton", "ui/button_green", "weapons/weapon_01", "", aAnchor, aPosition, aSize, aPriceSize);
    SceneObject& o = button.gameObject();
    SceneObject& icon = *o.FindChild("Icon");
    const float iconSize = aSize.y * 0.62f;
    const float lift = aSize.y * 0.05f;
    RectTransform& iconRect = Rt(icon);
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetAnchoredPosition({iconSize * 0.5f + aSize.y * 0.16f, lift});
    Image& weapon = *icon.GetComponent<Image>();
    weapon.preserveAspect = true;
    const float left = iconSize + aSize.y * 0.2f;
    const float textW = aSize.x - left - aSize.y * 0.12f;
    const float textX = left + textW * 0.5f;
    Label(o, "Caption", "panel.forge", aCaptionSize, {0, 0.5f}, {textX, lift + aSize.y * 0.17f}, {textW, aSize.y * 0.3f});
    const float coin = aSize.y * 0.26f;
    SceneObject& coinIcon = Place(o, "Coin", {0, 0.5f}, {left + coin * 0.5f, lift - aSize.y * 0.14f}, {coin, coin});
    Picture(coinIcon, "ui/coin").raycastTarget = false;
    Text& price = Label(o, "Price", "0", aPriceSize + 8, {0, 0.5f}, {textX + coin * 0.5f, lift - aSize.y * 0.14f},
                        {textW - coin, aSize.y * 0.34f});
    GenerateButton& generate = o.AddComponent<GenerateButton>();
    generate.chain = AssetRegistry::Find<ItemChain>("weapon_shop");
    generate.priceText = Ref<Text>(&price);
    generate.weaponIcon = Ref<Image>(&weapon);
    return button;
}

// A tall square button: icon above, label below.
Button& TallButton(SceneObject& aParent, const char* aName, const char* aSkin, const char* aIcon, const char* aText,
                   Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aLabelSize)
{
    SceneObject& o = Place(aParent, aName, aAnchor, aPosition, aSize);
    Image& face = Picture(o, aSkin, ImageType::Sliced);
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();
    const float iconSize = aSize.y * 0.5f;
    SceneObject& icon = Place(o, "Icon", {0.5f, 1}, {0, -iconSize * 0.5f - aSize.y * 0.08f}, {iconSize, iconSize});
    Picture(icon, aIcon).raycastTarget = false;
    Label(o, "Label", aText, aLabelSize, {0.5f, 0}, {0, aSize.y * 0.26f}, {aSize.x - 24, aSize.y * 0.3f});
    return button;
}

// One consumable's button: its icon on a skinned face, the owned count on a badge at the top right, and the
// parts that use it in battle, open the shop between battles and wait out its cooldown.
void ConsumableButton(SceneObject& aParent, ConsumableData& aData, const ConsumableButtonTuning& aLook, Vector2 aPosition,
                      float aSize, int aLabelSize)
{
    const ComponentType* effect = ComponentRegistry::Find(aLook.effect);
    if (!effect) {
        Log::Error("GameControlPanelView: no consumable effect " + aLook.effect + " for " + aData.id + "; no button");
        return;
    }
    SceneObject& o = Place(aParent, ("ConsumableButton_" + aData.id).c_str(), {0, 1}, aPosition, {aSize, aSize});
    Image& face = Picture(o, aLook.skin.c_str(), ImageType::Sliced);
    // Its own canvas, so a dragged button can come to the front and let the pointer through to what is below.
    o.AddComponent<Canvas>();
    o.AddComponent<GraphicRaycaster>();
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();

    const float iconSize = aSize * 0.64f;
    SceneObject& icon = Place(o, "Icon", {0.5f, 0.5f}, {0, aSize * 0.05f}, {iconSize, iconSize});
    Image& iconImage = Picture(icon, aData.spriteReference.c_str());
    iconImage.raycastTarget = false;
    // The cooldown's timer overlay comes here: over the icon, within the face, under the count.
    SceneObject& timer = Place(o, "Timer", {0.5f, 0.5f}, {0, aSize * 0.05f}, {aSize * 0.86f, aSize * 0.86f});

    const float badgeSize = aSize * 0.42f;
    SceneObject& badge = Place(o, "CountBadge", {1, 1}, {-badgeSize * 0.22f, -badgeSize * 0.22f}, {badgeSize, badgeSize});
    Image& badgeImage = badge.AddComponent<Image>();
    badgeImage.sprite = Sprites::Get("battle/coin");
    badgeImage.color = Color(0xe2 / 255.0f, 0x57 / 255.0f, 0x4c / 255.0f, 1.0f);
    badgeImage.raycastTarget = false;
    Text& count = Label(badge, "Count", "0", aLabelSize, {0.5f, 0.5f}, {0, 2}, {badgeSize, badgeSize * 0.8f});

    ConsumableMaster& master = o.AddComponent<ConsumableMaster>();
    master.consumableData = &aData;
    master.iconImage = Ref<Image>(&iconImage);
    o.AddComponent<ConsumableDrag>();
    o.AddComponent<ConsumableCount>().countText = Ref<Text>(&count);
    ConsumableCooldown& cooldown = o.AddComponent<ConsumableCooldown>();
    cooldown.iconImage = Ref<Image>(&iconImage);
    cooldown.overlayParent = Ref<RectTransform>(&Rt(timer));
    o.AddComponent(*effect);
    o.AddComponent<ConsumableShop>();
}

UIAnimation SlideFromBottom(UIAnimationType aType, float aDuration, Ease aEase)
{
    UIAnimation a(aType);
    a.move.enabled = true;
    a.move.direction = UIMoveDirection::Bottom;
    a.move.duration = aDuration;
    a.move.ease = aEase;
    return a;
}
} // namespace

std::unique_ptr<SceneObject> GameControlPanelTemplate::Build(const std::string& aTuningFile)
{
    const Tuning tune = ReadTuning(aTuningFile);

    auto root = SceneObject::CreateDormantUI("GameControlPanelView");
    RectTransform& rootRect = Rt(*root);
    rootRect.SetAnchors({0, 0}, {1, 0});
    rootRect.SetPivot({0.5f, 0});
    rootRect.SetSizeDelta({0, tune.height});
    rootRect.SetAnchoredPosition({0, 0});
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    root->AddComponent<CanvasGroup>();
    GameControlPanelView& view = root->AddComponent<GameControlPanelView>();
    view.switchPanelDuration = tune.switchPanelDuration;
    view.showBehavior.Animation = SlideFromBottom(UIAnimationType::Show, tune.showDuration, Ease::OutBack);
    view.hideBehavior.Animation = SlideFromBottom(UIAnimationType::Hide, tune.hideDuration, Ease::InBack);

    // The wooden tray the buttons sit on; it reaches below the screen edge so the slide never shows a gap.
    // The chest and the income counter stand on its rim, over the battle.
    const float trayHeight = tune.height - 170;
    SceneObject& tray = Place(*root, "Tray", {0.5f, 0}, {0, trayHeight * 0.5f - 40}, {40, trayHeight + 80});
    Rt(tray).SetAnchors({0, 0}, {1, 0});  // as wide as the screen, a little past both edges
    Rt(tray).SetSizeDelta({40, trayHeight + 80});
    Rt(tray).SetAnchoredPosition({0, trayHeight * 0.5f - 40});
    Picture(tray, "ui/panel", ImageType::Sliced);

    const float bottomRow = tune.buttonHeight * 0.5f + 60;

    // Merge mode.
    SceneObject& merge = Stretch(*root, "MergeModePanel");
    view.mergeModePanel = Ref<CanvasGroup>(&merge.AddComponent<CanvasGroup>());
    const Vector2 side{tune.sideButtonWidth, tune.buttonHeight + 40};
    const float sideX = 40 + tune.sideButtonWidth * 0.5f;
    view.shopButton = Ref<Button>(&TallButton(merge, "ShopButton", "ui/button_blue", "ui/shop", "panel.shop", {0, 0},
                                              {sideX, bottomRow + 20}, side, tune.smallLabelSize));
    view.generateButton = Ref<Button>(&ForgeButton(merge, {0.5f, 0}, {0, bottomRow}, {tune.generateButtonWidth, tune.buttonHeight},
                                                   tune.labelSize, tune.smallLabelSize));
    view.battleButton = Ref<Button>(&TallButton(merge, "BattleButton", "ui/button_orange", "ui/battle", "panel.battle",
                                                {1, 0}, {-sideX, bottomRow + 20}, side, tune.smallLabelSize));

    // The chest: hidden while there is none; a count badge and a cooldown ring over it.
    Button& chest = BigButton(merge, "ChestButton", "ui/button_orange", "ui/chest", "", {0, 1}, {150, -115},
                              {220, 165}, tune.smallLabelSize);
    view.chestButton = Ref<Button>(&chest);
    SceneObject& chestIcon = *chest.gameObject().FindChild("Icon");
    view.chestImage = Ref<Image>(chestIcon.GetComponent<Image>());
    TweenRotate& wobble = chestIcon.AddComponent<TweenRotate>();
    wobble.from = {0, 0, -6};
    wobble.to = {0, 0, 6};
    wobble.loopType = LoopType::Yoyo;
    wobble.ease = Ease::InOutSine;
    wobble.duration = 0.6f;
    wobble.ignoreTimeScale = true;
    view.chestTween = Ref<TweenRotate>(&wobble);
    SceneObject& ring = Place(chest.gameObject(), "CooldownRing", {0.5f, 0.5f}, {0, 6}, {150, 150});
    Image& ringImage = Picture(ring, "overlays/timer_fill", ImageType::Filled);
    ringImage.fillMethod = FillMethod::Radial360;
    ringImage.fillOrigin = Image::Origin360Top;
    ringImage.color = tune.chestCooldownColor;
    ringImage.raycastTarget = false;
    view.chestProgress = Ref<Image>(&ringImage);
    SceneObject& badge = Place(chest.gameObject(), "CountBadge", {1, 1}, {-14, -14}, {76, 76});
    Image& badgeImage = badge.AddComponent<Image>();
    badgeImage.sprite = Sprites::Get("battle/coin");
    badgeImage.color = Color(0xe2 / 255.0f, 0x57 / 255.0f, 0x4c / 255.0f, 1.0f);
    badgeImage.raycastTarget = false;
    view.chestCountText = Ref<Text>(&Label(badge, "Count", "0", tune.smallLabelSize, {0.5f, 0.5f}, {0, 2}, {76, 60}));
    chest.gameObject().SetActive(false);

    // Idle income: the coin (where flying coins land) and the money-per-second figure.
    SceneObject& income = Place(*root, "Income", {1, 1}, {-230, -115}, {380, 112});
    Picture(income, "ui/counter_bg", ImageType::Sliced).raycastTarget = false;
    SceneObject& coin = Place(income, "Coin", {0, 0.5f}, {56, 0}, {96, 96});
    Picture(coin, "ui/coin").raycastTarget = false;
    view.coinImage = Ref<Transform>(&coin.transform());
    view.coinMoveTarget = Ref<Transform>(&coin.transform());
    Text& mps = Label(income, "MpsText", "0", tune.labelSize, {0, 0.5f}, {180, 4}, {150, 80}, TextAnchor::MiddleRight);
    mps.color = GOLD_LIGHT;
    view.mpsText = Ref<Text>(&mps);
    Text& perSecond = Label(income, "PerSecond", "panel.per_second", tune.smallLabelSize, {1, 0.5f}, {-60, 0}, {80, 70}, TextAnchor::MiddleLeft);
    perSecond.color = PARCHMENT;

    // The consumables: in a column left of the board, over the chest, so they stay in reach in both modes.
    if (const ConsumableLibrary* library = AssetRegistry::FindFirstOfExactType<ConsumableLibrary>()) {
        SceneObject& column = Stretch(*root, "Consumables");
        int slot = 0;
        for (ConsumableData* data : library->consumables) {
            if (!data) continue;
            const auto look = std::find_if(tune.consumables.begin(), tune.consumables.end(),
                                           [data](const ConsumableButtonTuning& c) { return c.id == data->id; });
            if (look == tune.consumables.end()) {
                Log::Error("GameControlPanelView: no button tuning for the consumable " + data->id + "; no button");
                continue;
            }
            const Vector2 at{tune.consumableColumn.x, tune.consumableColumn.y - tune.consumableSpacing * static_cast<float>(slot)};
            ConsumableButton(column, *data, *look, at, tune.consumableButtonSize, tune.smallLabelSize - 4);
            ++slot;
        }
    }

    // Battle mode: one big button, held to shoot.
    SceneObject& battle = Stretch(*root, "BattleModePanel");
    view.battleModePanel = Ref<CanvasGroup>(&battle.AddComponent<CanvasGroup>());
    Button& attack = BigButton(battle, "AttackButton", "ui/button_red", "ui/attack", "panel.attack", {0.5f, 0},
                               {0, tune.attackButtonSize.y * 0.5f + 60}, tune.attackButtonSize, tune.labelSize + 4);
    // The attack button is held, not clicked: no click sound on every release.
    attack.gameObject().GetComponent<ButtonEffects>()->disableSound = true;
    AttackButton& shoot = attack.gameObject().AddComponent<AttackButton>();
    shoot.buttonImage = Ref<Image>(attack.gameObject().GetComponent<Image>());
    shoot.disabledSprite = Sprites::Get("ui/button_grey");
    view.shootButton = Ref<AttackButton>(&shoot);
    // Left of centre, so a hint stays clear of the income counter on the right.
    SceneObject& tutorialAnchor = Place(battle, "TutorialTextPosition", {0.5f, 0}, {-170, tune.attackButtonSize.y + 180}, {10, 10});
    view.tutorialTextPosition = Ref<Transform>(&tutorialAnchor.transform());
    battle.SetActive(false);

    return root;
}

void GameControlPanelTemplate::Register()
{
    Resources::Register(PATH, [] { return Build(Sprites::contentRoot() + "/ui/GameControlPanelView.json"); });
}
