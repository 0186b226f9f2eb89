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
#include "ui/kit/UIKit.h"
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

constexpr Color PARCHMENT{0xfb / 255.0f, 0xee / 255.0f, 0xd3 / 255.0f, 1.0f};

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

// The count on a red coin in a corner of a button.
Text& CountBadge(SceneObject& aButton, Vector2 aPosition, float aSize, float aTextHeight, int aLabelSize)
{
    SceneObject& badge = UIKit::Rect(aButton, "CountBadge", {1, 1}, aPosition, {aSize, aSize});
    Image& image = badge.AddComponent<Image>();
    image.sprite = Sprites::Get("battle/coin");
    image.color = Color(0xe2 / 255.0f, 0x57 / 255.0f, 0x4c / 255.0f, 1.0f);
    image.raycastTarget = false;
    return UIKit::Caption(badge, "Count", "0", aLabelSize, {0.5f, 0.5f}, {0, 2}, {aSize, aTextHeight});
}

// A chunky skinned button: the face, an icon on its left and a label; pressing squashes it.
Button& BigButton(SceneObject& aParent, const char* aName, const char* aSkin, const char* aIcon, const char* aText,
                  Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aLabelSize)
{
    SceneObject& o = UIKit::Rect(aParent, aName, aAnchor, aPosition, aSize);
    Image& face = UIKit::Panel(o, aSkin);
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();
    const float iconSize = aSize.y * 0.62f;
    const bool withText = aText && *aText;
    // The face's lip takes the bottom tenth, so contents sit a little above the centre.
    const float lift = aSize.y * 0.05f;
    if (withText) {
        UIKit::Icon(o, "Icon", aIcon, {0, 0.5f}, {iconSize * 0.5f + aSize.y * 0.16f, lift}, {iconSize, iconSize});
        const float left = iconSize + aSize.y * 0.16f;
        UIKit::Caption(o, "Label", aText, aLabelSize, {0, 0.5f}, {left + (aSize.x - left) * 0.5f - aSize.y * 0.06f, lift},
              {aSize.x - left - aSize.y * 0.12f, aSize.y * 0.6f});
    } else {
        UIKit::Icon(o, "Icon", aIcon, {0.5f, 0.5f}, {0, lift}, {iconSize, iconSize});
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
    RectTransform& iconRect = UIKit::Rt(icon);
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetAnchoredPosition({iconSize * 0.5f + aSize.y * 0.16f, lift});
    Image& weapon = *icon.GetComponent<Image>();
    weapon.preserveAspect = true;
    const float left = iconSize + aSize.y * 0.2f;
    const float textW = aSize.x - left - aSize.y * 0.12f;
    const float textX = left + textW * 0.5f;
    UIKit::Caption(o, "Caption", "panel.forge", aCaptionSize, {0, 0.5f}, {textX, lift + aSize.y * 0.17f}, {textW, aSize.y * 0.3f});
    const float coin = aSize.y * 0.26f;
    UIKit::Icon(o, "Coin", "ui/coin", {0, 0.5f}, {left + coin * 0.5f, lift - aSize.y * 0.14f}, {coin, coin});
    Text& price = UIKit::Caption(o, "Price", "0", aPriceSize + 8, {0, 0.5f}, {textX + coin * 0.5f, lift - aSize.y * 0.14f},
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
    SceneObject& o = UIKit::Rect(aParent, aName, aAnchor, aPosition, aSize);
    Image& face = UIKit::Panel(o, aSkin);
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();
    const float iconSize = aSize.y * 0.5f;
    UIKit::Icon(o, "Icon", aIcon, {0.5f, 1}, {0, -iconSize * 0.5f - aSize.y * 0.08f}, {iconSize, iconSize});
    UIKit::Caption(o, "Label", aText, aLabelSize, {0.5f, 0}, {0, aSize.y * 0.26f}, {aSize.x - 24, aSize.y * 0.3f});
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
    SceneObject& o = UIKit::Rect(aParent, "ConsumableButton_" + aData.id, {0, 1}, aPosition, {aSize, aSize});
    Image& face = UIKit::Panel(o, aLook.skin);
    // Its own canvas, so a dragged button can come to the front and let the pointer through to what is below.
    o.AddComponent<Canvas>();
    o.AddComponent<GraphicRaycaster>();
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&face);
    o.AddComponent<ButtonEffects>();

    const float iconSize = aSize * 0.64f;
    Image& iconImage = UIKit::Icon(o, "Icon", aData.spriteReference, {0.5f, 0.5f}, {0, aSize * 0.05f}, {iconSize, iconSize});
    // The cooldown's timer overlay comes here: over the icon, within the face, under the count.
    SceneObject& timer = UIKit::Rect(o, "Timer", {0.5f, 0.5f}, {0, aSize * 0.05f}, {aSize * 0.86f, aSize * 0.86f});

    const float badgeSize = aSize * 0.42f;
    Text& count = CountBadge(o, {-badgeSize * 0.22f, -badgeSize * 0.22f}, badgeSize, badgeSize * 0.8f, aLabelSize);

    ConsumableMaster& master = o.AddComponent<ConsumableMaster>();
    master.consumableData = &aData;
    master.iconImage = Ref<Image>(&iconImage);
    o.AddComponent<ConsumableDrag>();
    o.AddComponent<ConsumableCount>().countText = Ref<Text>(&count);
    ConsumableCooldown& cooldown = o.AddComponent<ConsumableCooldown>();
    cooldown.iconImage = Ref<Image>(&iconImage);
    cooldown.overlayParent = Ref<RectTransform>(&UIKit::Rt(timer));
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
    RectTransform& rootRect = UIKit::Rt(*root);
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
    SceneObject& tray = UIKit::Rect(*root, "Tray", {0.5f, 0}, {0, trayHeight * 0.5f - 40}, {40, trayHeight + 80});
    UIKit::Rt(tray).SetAnchors({0, 0}, {1, 0});  // as wide as the screen, a little past both edges
    UIKit::Rt(tray).SetSizeDelta({40, trayHeight + 80});
    UIKit::Rt(tray).SetAnchoredPosition({0, trayHeight * 0.5f - 40});
    UIKit::Panel(tray, "ui/panel");

    const float bottomRow = tune.buttonHeight * 0.5f + 60;

    // Merge mode.
    SceneObject& merge = UIKit::Fill(*root, "MergeModePanel");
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
    wobble.loop = {LoopType::Yoyo, Ease::InOutSine, 0.6f, 0.0f, true};
    view.chestTween = Ref<TweenRotate>(&wobble);
    SceneObject& ring = UIKit::Rect(chest.gameObject(), "CooldownRing", {0.5f, 0.5f}, {0, 6}, {150, 150});
    Image& ringImage = UIKit::Picture(ring, "overlays/timer_fill", ImageType::Filled);
    ringImage.fillMethod = FillMethod::Radial360;
    ringImage.fillOrigin = Image::Origin360Top;
    ringImage.color = tune.chestCooldownColor;
    ringImage.raycastTarget = false;
    view.chestProgress = Ref<Image>(&ringImage);
    view.chestCountText = Ref<Text>(&CountBadge(chest.gameObject(), {-14, -14}, 76, 60, tune.smallLabelSize));
    chest.gameObject().SetActive(false);

    // Idle income: the coin (where flying coins land) and the money-per-second figure.
    SceneObject& income = UIKit::Rect(*root, "Income", {1, 1}, {-230, -115}, {380, 112});
    UIKit::Panel(income, "ui/counter_bg").raycastTarget = false;
    SceneObject& coin = UIKit::Icon(income, "Coin", "ui/coin", {0, 0.5f}, {56, 0}, {96, 96}).gameObject();
    view.coinImage = Ref<Transform>(&coin.transform());
    view.coinMoveTarget = Ref<Transform>(&coin.transform());
    Text& mps = UIKit::Caption(income, "MpsText", "0", tune.labelSize, {0, 0.5f}, {180, 4}, {150, 80}, TextAnchor::MiddleRight);
    mps.color = UIKit::Gold();
    view.mpsText = Ref<Text>(&mps);
    Text& perSecond = UIKit::Caption(income, "PerSecond", "panel.per_second", tune.smallLabelSize, {1, 0.5f}, {-60, 0}, {80, 70}, TextAnchor::MiddleLeft);
    perSecond.color = PARCHMENT;

    // The consumables: in a column left of the board, over the chest, so they stay in reach in both modes.
    if (const ConsumableLibrary* library = AssetRegistry::FindFirstOfExactType<ConsumableLibrary>()) {
        SceneObject& column = UIKit::Fill(*root, "Consumables");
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
    SceneObject& battle = UIKit::Fill(*root, "BattleModePanel");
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
    SceneObject& tutorialAnchor = UIKit::Rect(battle, "TutorialTextPosition", {0.5f, 0}, {-170, tune.attackButtonSize.y + 180}, {10, 10});
    view.tutorialTextPosition = Ref<Transform>(&tutorialAnchor.transform());
    battle.SetActive(false);

    return root;
}

void GameControlPanelTemplate::Register()
{
    Resources::Register(PATH, [] { return Build(Sprites::contentRoot() + "/ui/GameControlPanelView.json"); });
}
