/*
 * Runs tweens on UI components and reads the components back after the clock has been stepped. The
 * tests build their objects on a canvas, start the tweens, advance with Seconds or Frames and then
 * compare, so the expected numbers hold just for the time stepped. Beyond plain interpolation they
 * pin down what ends a tween early, where a shake comes to rest and how a counting label rounds.
 */
#include <gtest/gtest.h>

#include "platform/tween/UiTweens.h"
#include "platform/ui/Text.h"
#include "support/TweenFixture.h"
#include "util/TweenHelpers.h"

TEST_F(TweenTest, UiValuesTweenOnTheirComponents)
{
    Canvas& canvas = MakeCanvas();
    SceneObject& o = MakeUI("Panel", canvas.gameObject(), {200, 100});
    RectTransform& rt = Rt(o);
    rt.SetAnchoredPosition({10, 20});
    Image& image = o.AddComponent<Image>();
    image.color = Color(1, 0.5f, 0.25f, 1);
    image.fillAmount = 1;
    CanvasGroup& group = o.AddComponent<CanvasGroup>();

    DOAnchorPosX(rt, 110, 1).SetEase(Ease::Linear);
    // Y has half the duration of X on the same rect. After 0.5 s X is at 10 + 100 * 0.5 = 60 while
    // Y has already arrived at 120, so neither tween may overwrite the other's axis.
    DOAnchorPosY(rt, 120, 0.5f).SetEase(Ease::Linear);
    DOFade(image, 0, 1).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 1).SetEase(Ease::Linear);
    DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(rt.anchoredPosition(), Vector2(60, 120));
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FLOAT_EQ(image.color.g, 0.5f);  // a fade leaves the colour alone
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
    // Starts while the fade is still running on the same image. The fade aims alpha at 0 and this
    // colour has alpha 1, so the checks after it read just blue and red.
    DOColor(image, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(rt.anchoredPosition(), Vector2(110, 120));
    EXPECT_FLOAT_EQ(image.color.b, 1);
    EXPECT_FLOAT_EQ(image.color.r, 0);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount, 0);
}

TEST_F(TweenTest, AUiTweenDiesWithItsComponentNotItsObject)
{
    Canvas& canvas = MakeCanvas();
    SceneObject& o = MakeUI("Icon", canvas.gameObject());
    Image& image = o.AddComponent<Image>();
    Tweener fade = DOFade(image, 0, 1);
    Tweener move = DOAnchorPos(Rt(o), {100, 0}, 1);
    Frames(1);
    Destroy(image);
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
    // The move acts on the RectTransform, which outlives the image. The frames stepped must stay
    // within its 1 second, or it would end by itself.
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, ShakingAnAnchoredPositionReturnsToIt)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Rt(MakeUI("Coin", canvas.gameObject()));
    rt.SetAnchoredPosition({30, 40});
    DOShakeAnchorPos(rt, 0.5f, 4, 10, 90, false, false);
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.05f);
        moved = moved || rt.anchoredPosition() != Vector2(30, 40);
        // A strength of 4 on both axes at once gives a diagonal of 4 * 1.4142, so the factor is
        // the square root of two rounded up.
        EXPECT_LE((rt.anchoredPosition() - Vector2(30, 40)).magnitude(), 4 * 1.4143f);
    }
    EXPECT_TRUE(moved);
    // Ten frames of 0.05 s add up to the 0.5 s duration; one more covers any rounding in that sum.
    Frames(1, 0.05f);
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, 40));
}

TEST_F(TweenTest, DOTextIntCountsOnTheUiTextLabel)
{
    Canvas& canvas = MakeCanvas();
    Text& text = MakeUI("Amount", canvas.gameObject()).AddComponent<Text>();
    text.SetText("73");  // the start is the given initial value, not what the label shows
    TweenHelpers::DOTextInt(text, 0, 100, 1).SetEase(Ease::Linear);
    // Below the starting 0, so the first comparison passes whatever the count begins with.
    int last = -1;
    for (int i = 0; i < 10; ++i) {
        Frames(1, 0.1f);
        const int v = std::stoi(text.text);
        EXPECT_GE(v, last);
        EXPECT_EQ(ToText(v), text.text);  // whole numbers only
        last = v;
    }
    EXPECT_EQ(text.text, "100");
}
