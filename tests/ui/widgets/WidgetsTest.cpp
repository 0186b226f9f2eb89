/*
 * Drives the UI widgets on a canvas and checks what they write to texts, images, transforms and
 * variables. Most tests build an object inactive, set its fields and then activate it, because the
 * widgets do their first drawing when enabled. After that a test changes the variable, presses the
 * button or calls the widget, and moves time on by hand with Step or Seconds, so that values in
 * the middle of an animation can be checked as well as the final ones.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/AdaptiveElement.h"
#include "ui/widgets/ButtonEffects.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIData.h"
#include "ui/widgets/IntVariableUIEffect.h"
#include "ui/widgets/IntVariableUIIcon.h"
#include "ui/widgets/IntVariableUIProgress.h"
#include "ui/widgets/IntVariableUIText.h"
#include "ui/widgets/LocalizationHelper.h"
#include "util/Strings.h"
#include "ui/widgets/UpdateSafeArea.h"
#include "ui/widgets/WidgetFixture.h"

namespace {
class GameWidgets : public WidgetTest {};
} // namespace

TEST_F(GameWidgets, TextShowsDigitsOrTheShortFormAndRedrawsOnEveryChangeWhileEnabled)
{
    struct Case {
        int value;
        bool rounded;
        const char* shown;
    };
    // 900000 becomes 0.9M and not 900k, so the M form already applies below a million. 7 is too
    // small to shorten and keeps its digits even when rounded is set.
    const Case cases[] = {{1234, false, "1234"}, {1234, true, "1.2k"}, {900000, true, "0.9M"}, {7, true, "7"}, {-15, false, "-15"}};
    for (const Case& c : cases) {
        IntVariable& money = Variable("Money", c.value);
        SceneObject& o = MakeUI("Label", canvas->gameObject());
        Text& label = o.AddComponent<Text>();
        auto& ui = o.AddComponent<IntVariableUIText>();
        ui.rounded = c.rounded;
        ui.countText = &label;
        ui.intVariable = &money;
        // The widget was added to an active object before its fields were set. Switching the
        // object off and on gives it a fresh enable, which draws the text.
        o.SetActive(false);
        o.SetActive(true);
        EXPECT_EQ(label.text, c.shown) << c.value << (c.rounded ? " rounded" : "");
        // The label goes before the next case builds another object of the same name.
        Destroy(&o);
        Step();
    }

    IntVariable& money = Variable("Money", 5);
    SceneObject& o = MakeUI("Label", canvas->gameObject());
    Text& label = o.AddComponent<Text>();
    o.SetActive(false);
    auto& ui = o.AddComponent<IntVariableUIText>();
    ui.countText = &label;
    ui.intVariable = &money;
    o.SetActive(true);
    money.SetValue(12);
    EXPECT_EQ(label.text, "12");
    o.SetActive(false);
    money.SetValue(99);  // no longer listening
    EXPECT_EQ(label.text, "12");
    o.SetActive(true);  // redrawn on enable
    EXPECT_EQ(label.text, "99");
}

TEST_F(GameWidgets, IconPicksTheSpriteAtTheValueClampedToTheEnds)
{
    IntVariable& level = Variable("Level", 0);
    const Sprite* icons[] = {Sprites::Get("ui/coin"), Sprites::Get("ui/gem"), Sprites::Get("ui/star")};
    SceneObject& o = MakeUI("Icon", canvas->gameObject());
    o.SetActive(false);
    Image& image = o.AddComponent<Image>();
    auto& ui = o.AddComponent<IntVariableUIIcon>();
    ui.image = &image;
    ui.icons = {icons[0], icons[1], icons[2]};
    ui.intVariable = &level;
    o.SetActive(true);
    // With three icons the valid indices are 0 to 2, so 7 falls back to the last one and -3 to the
    // first.
    const std::pair<int, const Sprite*> cases[] = {{0, icons[0]}, {1, icons[1]}, {2, icons[2]}, {7, icons[2]}, {-3, icons[0]}};
    for (const auto& [value, sprite] : cases) {
        level.SetValue(value);
        EXPECT_EQ(image.sprite, sprite) << value;
    }
    // With no icons there is no end to clamp to, so the image loses its sprite instead of keeping
    // the old one.
    ui.icons.clear();
    level.SetValue(1);
    EXPECT_EQ(image.sprite, nullptr);
}

TEST_F(GameWidgets, ProgressEasesTheFillToValueOverMaximum)
{
    IntVariable& energy = Variable("Energy", 0);
    SceneObject& o = MakeUI("Bar", canvas->gameObject());
    o.SetActive(false);
    Image& fill = o.AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillAmount = 0;
    auto& ui = o.AddComponent<IntVariableUIProgress>();
    ui.progressImage = &fill;
    // The target is value over maximum: 5 / 20 = 0.25.
    ui.maxValue = 20;
    ui.intVariable = &energy;
    o.SetActive(true);
    energy.SetValue(5);
    // After 0.2 s the fill must lie strictly between its start and 0.25; the three further steps,
    // 0.5 s in all, must bring it to the end.
    Step(1, 0.1f);
    Step(1, 0.1f);
    EXPECT_GT(fill.fillAmount, 0.0f);
    EXPECT_LT(fill.fillAmount, 0.25f);  // still easing in
    Step(3, 0.1f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);

    // A maximum of 0 would divide by zero: the bar stays and says why.
    LogCapture log;
    ui.maxValue = 0;
    energy.SetValue(10);
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
    EXPECT_TRUE(log.Contains("maxValue"));
}

TEST_F(GameWidgets, EffectAddsAtOnceOrCountsForTwoSecondsThenAdds)
{
    IntVariable& money = Variable("Money", 100);
    SceneObject& o = MakeUI("Coins", canvas->gameObject());
    o.SetActive(false);
    Text& label = MakeUI("Count", o).AddComponent<Text>();
    auto& ui = o.AddComponent<IntVariableUIEffect>();
    ui.countText = &label;
    ui.intVariable = &money;
    o.SetActive(true);
    EXPECT_EQ(label.text, "100");

    // A duration of 0 skips the count: variable and label both change within the call.
    ui.AddValue(50, 0);
    EXPECT_EQ(money.Value(), 150);
    EXPECT_EQ(label.text, "150");

    ui.AddValue(50, 0.5f);  // the duration asked for does not matter
    // At 1 s a count of 0.5 s would be over, yet the label is still between 150 and 200. Only the
    // label moves during the count; the variable keeps 150 until the end.
    Seconds(1.0f);
    EXPECT_EQ(money.Value(), 150);
    const int shown = std::stoi(label.text);
    EXPECT_GT(shown, 150);
    EXPECT_LT(shown, 200);
    // 2.25 s in all, just past the two seconds the count takes, so the whole 50 has been added.
    Seconds(1.25f);
    EXPECT_EQ(money.Value(), 200);
    EXPECT_EQ(label.text, "200");

    // A second arrival while counting settles the first at once: nothing is lost.
    ui.AddValue(10, 1);
    Seconds(0.5f);
    // The first count is only 0.5 s old. Starting the next one pays its 10 straight away, 200 + 10
    // = 210, while the new 5 waits for its own count and makes 215.
    ui.AddValue(5, 1);
    EXPECT_EQ(money.Value(), 210);
    Seconds(2.25f);
    EXPECT_EQ(money.Value(), 215);

    // A counter that goes away mid-count still pays.
    ui.AddValue(1000, 1);
    Seconds(0.5f);
    // Destroyed 0.5 s into the count, the widget must still add the full amount: 215 + 1000 =
    // 1215.
    Destroy(&o);
    Step();
    EXPECT_EQ(money.Value(), 1215);
}

TEST_F(GameWidgets, EffectAnimatePulsesTheIconTwiceAsAYoyoAndPlaysTheParticles)
{
    IntVariable& money = Variable("Money", 0);
    SceneObject& o = MakeUI("Coins", canvas->gameObject());
    o.SetActive(false);
    Image& icon = MakeUI("Icon", o).AddComponent<Image>();
    ParticleSystem& fx = MakeUI("Fx", o).AddComponent<ParticleSystem>();
    auto& ui = o.AddComponent<IntVariableUIEffect>();
    ui.icon = &icon;
    ui.effect = &fx;
    ui.intVariable = &money;
    // A linear ease makes the scale at a given time easy to work out, which the checks below rely
    // on.
    ui.scaleEase = Ease::Linear;
    o.SetActive(true);
    EXPECT_FALSE(fx.isEmitting());  // stopped on creation, whatever it plays on awake

    // An odd starting scale shows that Animate resets the icon to one before it pulses, so
    // repeated calls cannot build up on a half-finished pulse.
    icon.transform().SetLocalScale({3, 3, 3});
    ui.Animate();
    EXPECT_EQ(icon.transform().localScale(), Vector3::one);
    EXPECT_TRUE(fx.isPlaying());
    // A tiny first step gets the animation going, then each 0.2 s step covers one leg: up to 1.1
    // and back to 1. On a leg of 0.1 in 0.2 s, the extra 0.01 s shifts the scale by at most 0.005,
    // which the tolerance of 0.01 covers.
    Step(1, 0.01f);
    Step(1, 0.2f);
    EXPECT_NEAR(icon.transform().localScale().x, 1.1f, 0.01f);
    Step(1, 0.2f);
    EXPECT_NEAR(icon.transform().localScale().x, 1.0f, 0.01f);
}

TEST_F(GameWidgets, ButtonShrinksWhilePressedAndSpringsBackOnlyWhenInteractable)
{
    SceneObject& o = MakeUI("Button", canvas->gameObject(), {300, 120});
    o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    auto& fx = o.AddComponent<ButtonEffects>();
    Press(button);
    Step(1, 0.1f);
    EXPECT_TRUE(fx.isPointerDown());
    EXPECT_NEAR(o.transform().localScale().x, ButtonEffects::PRESSED_SCALE, 1e-4);
    Release(button);
    // No frame has passed since the release, so the scale must still be close to the pressed size;
    // a jump straight to 1 would fail here.
    EXPECT_NEAR(o.transform().localScale().x, ButtonEffects::PRESSED_SCALE, 0.05f);  // starts from the pressed size
    Step(1, 0.25f);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4);

    // A button that is not interactable ignores the press altogether: no pointer-down state and no
    // change of scale.
    button.SetInteractable(false);
    Press(button);
    Step(1, 0.2f);
    EXPECT_FALSE(fx.isPointerDown());
    EXPECT_EQ(o.transform().localScale(), Vector3::one);
    Release(button);

    button.SetInteractable(true);
    // Only the animation is switched off here; the button itself is interactable again, so the
    // unchanged scale comes from the flag.
    fx.disableAnimation = true;
    Press(button);
    Step(1, 0.2f);
    EXPECT_EQ(o.transform().localScale(), Vector3::one);
    Release(button);

    fx.disableAnimation = false;
    // The scale is read with no step in between, so SetDown must apply the pressed size at once
    // and not ease into it.
    fx.SetDown(true);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, ButtonEffects::PRESSED_SCALE);
}

TEST_F(GameWidgets, AdaptiveElementPicksTheNearestLayoutAndTheCanvasLayoutChangesNothingElse)
{
    Screen::SetSize(1080, 1920);  // 0.5625
    auto layout = [](float aRatio, Vector2 aSize) {
        Layout l;
        l.aspectRatio = aRatio;
        l.changedSize = true;
        l.size = aSize;
        return l;
    };
    struct Case {
        const char* name;
        float first;
        float second;
        Vector2 expected;
    };
    // The screen ratio is 0.5625. In the first case 0.5 is 0.0625 away and 0.75 is 0.1875 away. In
    // the second, 0.5 and 0.625 are both exactly 0.0625 away, so list order decides. In the third,
    // 0.56 is only 0.0025 away and wins from second place.
    const Case cases[] = {
        {"nearer first", 0.5f, 0.75f, {500, 500}},
        {"tie: earlier wins", 0.5f, 0.625f, {500, 500}},
        {"nearer second", 0.75f, 0.56f, {560, 560}},
    };
    for (const Case& c : cases) {
        SceneObject& o = MakeUI("Adaptive", canvas->gameObject());
        o.SetActive(false);
        auto& adaptive = o.AddComponent<AdaptiveElement>();
        // Each layout's size is its ratio times 1000, so the resulting size tells which layout was
        // picked.
        adaptive.layouts = {layout(c.first, {c.first * 1000, c.first * 1000}), layout(c.second, {c.second * 1000, c.second * 1000})};
        o.SetActive(true);
        EXPECT_EQ(Rt(o).sizeDelta(), c.expected) << c.name;
        Destroy(&o);
    }

    SceneObject& o = MakeUI("Root", canvas->gameObject(), {100, 100});
    o.SetActive(false);
    CanvasScaler& scaler = o.AddComponent<CanvasScaler>();
    Text& text = o.AddComponent<Text>();
    auto& adaptive = o.AddComponent<AdaptiveElement>();
    Layout l = layout(0.56f, {900, 900});
    // Size and font are flagged as changed too, but a layout that changes the canvas applies only
    // the scaler's match value. The size stays at 100 by 100 and the font at 36.
    l.changedCanvas = true;
    l.matchWidthOrHeight = 1;
    l.changedFont = true;
    l.fontSize = 80;
    adaptive.layouts = {l};
    o.SetActive(true);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 1.0f);
    EXPECT_EQ(Rt(o).sizeDelta(), Vector2(100, 100));
    EXPECT_EQ(text.fontSize, 36);

    // The object is already enabled, so the edited layout is applied by an explicit UpdateLayout.
    // Without the canvas flag, size and font now come through.
    adaptive.layouts[0].changedCanvas = false;
    adaptive.UpdateLayout();
    EXPECT_EQ(Rt(o).sizeDelta(), Vector2(900, 900));
    EXPECT_EQ(text.fontSize, 80);
}

TEST_F(GameWidgets, SafeAreaAnchorsAreTheSafeRectangleOverTheScreen)
{
    struct Case {
        Rect safe;
        Vector2 min;
        Vector2 max;
    };
    // Anchors are the edges of the safe rectangle divided by the screen size. For the second case
    // the bottom is 96 / 1920 = 0.05 and the top (96 + 1728) / 1920 = 0.95; the third does the
    // same across the width, with 54 / 1080 = 0.05.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {{0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}},  // a notch at the top, a bar at the bottom
        {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const Case& c : cases) {
        Vector2 min, max;
        UpdateSafeArea::AnchorsFor(c.safe, {1080, 1920}, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-5);
        EXPECT_NEAR(min.y, c.min.y, 1e-5);
        EXPECT_NEAR(max.x, c.max.x, 1e-5);
        EXPECT_NEAR(max.y, c.max.y, 1e-5);
    }

    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea({0, 96, 1080, 1728});
    SceneObject& panel = MakeUI("SafePanel", canvas->gameObject());
    panel.AddComponent<UpdateSafeArea>().panel = &Rt(panel);
    EXPECT_EQ(Rt(panel).anchorMax(), Vector2(0.5f, 0.5f));  // not before its first frame
    Step();
    EXPECT_NEAR(Rt(panel).anchorMin().y, 0.05f, 1e-5);
    EXPECT_NEAR(Rt(panel).anchorMax().y, 0.95f, 1e-5);
    // The safe area is global, so it is cleared to keep it from reaching later tests.
    Screen::ClearSafeArea();
}

TEST_F(GameWidgets, SkinnedButtonSwapsSpritesFromItsSkinAndTheLookupIsAPlaceholder)
{
    FlexibleUIData& skin = AssetRegistry::Create<FlexibleUIData>("GreenSkin");
    skin.buttonSprite = Sprites::Get("ui/button_green");
    skin.buttonSpriteState.pressedSprite = Sprites::Get("ui/button_orange");
    skin.buttonSpriteState.disabledSprite = Sprites::Get("ui/button_grey");
    SceneObject& o = MakeUI("Skinned", canvas->gameObject());
    o.SetActive(false);
    Image& image = o.AddComponent<Image>();
    Button& button = o.AddComponent<Button>();
    auto& flexible = o.AddComponent<FlexibleUIButton>();
    flexible.skinData = &skin;
    o.SetActive(true);
    EXPECT_EQ(button.transition, SelectableTransition::SpriteSwap);
    // The target graphic is never set here: the widget takes the Image on its own object.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(image.sprite, skin.buttonSprite);
    EXPECT_EQ(button.spriteState.disabledSprite, skin.buttonSpriteState.disabledSprite);
    // The skin is changed after the button was dressed, so ApplySkin is called to bring the new
    // sprite over.
    skin.buttonSprite = Sprites::Get("ui/button_blue");
    flexible.ApplySkin();
    EXPECT_EQ(image.sprite, Sprites::Get("ui/button_blue"));

    EXPECT_EQ(LocalizationHelper::GetLocalization("shop.title"), Strings::Get("shop.title"));
    EXPECT_EQ(LocalizationHelper::GetLocalization("shop.title"), "Shop");
}
