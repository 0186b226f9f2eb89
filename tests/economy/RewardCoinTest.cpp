/*
 * Runs the coin burst of a claimed reward frame by frame and checks when coins show, land and
 * vanish, and what the amount label reads meanwhile. Make builds the scene and leaves the reward
 * ready, and Claim starts the motion. Steps are counted at 60 to the second, so the expected
 * moments follow from the durations of burst, hold and flight.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/RewardCoin.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"

namespace {
class RewardCoins : public UiTest {
protected:
    // The amount is handed over as the label's text, not as a number.
    RewardCoin& Make(const char* aAmount)
    {
        Canvas& canvas = MakeCanvas();
        SceneObject& icon = MakeUI("Coin", canvas.gameObject(), {80, 80});
        icon.AddComponent<Image>();
        SceneObject& label = MakeUI("Amount", canvas.gameObject(), {300, 80});
        label.AddComponent<Text>().SetText(aAmount);
        target = &MakeUI("Counter", canvas.gameObject(), {100, 100});
        Rt(*target).SetAnchoredPosition({400, 900});
        SceneObject& holder = SceneObject::Create("Reward");
        // The holder stays inactive until the icon and the label are assigned, so activation finds
        // both in place.
        holder.SetActive(false);
        auto& reward = holder.AddComponent<RewardCoin>();
        reward.coinIcon = icon.GetComponent<Image>();
        reward.amountText = label.GetComponent<Text>();
        holder.SetActive(true);
        // Runs once for each coin that lands, so arrived ends at the number of coins.
        reward.Init(&target->transform(), [this] { ++arrived; });
        return reward;
    }
    SceneObject* target = nullptr;
    int arrived = 0;
};
} // namespace

TEST_F(RewardCoins, CoinsBurstFlyToTheTargetOneByOneWhileTheAmountCountsDown)
{
    RewardCoin& reward = Make("250");
    ASSERT_EQ(reward.coins().size(), 10u);
    for (auto& c : reward.coins()) EXPECT_FALSE(c->gameObject().activeSelf());  // made inactive on creation
    reward.Claim(0);
    Step(6);
    for (auto& c : reward.coins()) EXPECT_TRUE(c->gameObject().activeSelf());
    Step(54);  // 1 s: the amount is on its way down
    const int shown = std::stoi(reward.amountText->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 250);
    Step(54);  // 1.9 s: the burst (0.5 s), the hold (0.5 s) and the flight (1 s) have not all passed
    EXPECT_EQ(arrived, 0);
    Step(18);  // 2.2 s: the first coins are in
    EXPECT_GT(arrived, 0);
    EXPECT_LT(arrived, 10);  // the rest follow 0.06 s apart
    // The tenth coin lands 9 x 0.06 = 0.54 s after the first, at about 2.54 s; these steps reach
    // 3.2 s.
    Step(60);
    EXPECT_EQ(arrived, 10);
    for (auto& c : reward.coins()) EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(reward.amountText->text, "");
}

TEST_F(RewardCoins, ANothingAmountStaysEmptyAndStillFliesEveryCoin)
{
    RewardCoin& reward = Make("0");
    reward.Claim(0.5f);
    Step(1);
    EXPECT_EQ(reward.amountText->text, "");
    // 201 steps make 3.35 s, enough for the 2.54 s the coins need with 0.5 s on top.
    Step(200);
    EXPECT_EQ(arrived, 10);
}
