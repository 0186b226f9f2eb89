#include <gtest/gtest.h>

#include <cmath>

#include "BattleCoinsFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "pools/EffectPoolObject.h"

namespace {
class EnemyReward : public BattleCoinsTest {
protected:
    void SetUp() override
    {
        BattleCoinsTest::SetUp();
        MakeFlow();
    }
};
} // namespace

TEST_F(EnemyReward, EveryCoinPaysTheRewardDividedByTheCountAndTheRemainderIsDropped)
{
    struct Case {
        int baseReward;
        int perCoin;
    };
    // 57 / 20 pays 2 a coin (40 in all); a reward under the coin count pays nothing, yet the coins still fly.
    for (const Case c : {Case{57, 2}, Case{10, 0}, Case{20, 1}}) {
        paid.clear();
        CharacterMaster& enemy = MakeEnemy(c.baseReward, 1, {0, 300, 0});
        enemy.CallEventDie();
        Wait(4);
        EnemyCoin* reward = RewardObjects().empty() ? nullptr : RewardObjects().front();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->coins().size(), 20u);
        EXPECT_EQ(reward->coinsCollected(), 20) << "reward " << c.baseReward;
        EXPECT_EQ(paid.size(), 20u) << "reward " << c.baseReward;
        EXPECT_EQ(Paid(), 20 * c.perCoin) << "reward " << c.baseReward;
        EXPECT_EQ(ActiveReward(), nullptr) << "the burst goes back to the pool after its last coin";
    }
    EXPECT_EQ(RewardObjects().size(), 1u) << "one pooled reward object serves every death in turn";
}

TEST_F(EnemyReward, CoinsSpringFromWhereTheEnemyFellToARingAndArriveFromTwoSecondsOn)
{
    const Vector3 fell{-220, 410, 0};
    CharacterMaster& enemy = MakeEnemy(57, 1, fell);
    enemy.CallEventDie();
    Step(3, TICK);  // the pool hands the object over on a later frame
    EnemyCoin* reward = ActiveReward();
    ASSERT_NE(reward, nullptr);
    const Vector3 at = reward->transform().position();
    EXPECT_NEAR(at.x, fell.x, 0.5f);
    EXPECT_NEAR(at.y, fell.y, 0.5f);
    EXPECT_FLOAT_EQ(reward->transform().localScale().x, 1.0f);
    EXPECT_FALSE(reward->coinIcon->gameObject().activeSelf()) << "the icon is only the copies' template";

    Wait(0.5f);  // the burst is over: every coin sits on the ring's edge, shaken by a few units at most
    for (const auto& coin : reward->coins()) {
        const Vector2 p = static_cast<RectTransform&>(coin->transform()).anchoredPosition();
        EXPECT_NEAR(p.magnitude(), reward->explodeRadius, 6.0f);
    }
    Wait(1.4f);
    EXPECT_EQ(reward->coinsCollected(), 0) << "nothing arrives before 2 s";
    Wait(0.25f);
    EXPECT_GT(reward->coinsCollected(), 0);
    EXPECT_LT(reward->coinsCollected(), 20) << "the rest follow 0.06 s apart";
    EXPECT_GT(View().coinImage->localScale().x, 1.0f) << "the counter's coin pulses as coins arrive";
    std::vector<EffectPoolObject*> effects;
    pooler->gameObject().GetComponentsInChildren<EffectPoolObject>(effects, true);
    for (int i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren<EffectPoolObject>(effects, true);
    EXPECT_FALSE(effects.empty()) << "an arriving coin sparkles at the counter";
    Wait(1.5f);
    EXPECT_EQ(Paid(), 40);
    for (const auto& coin : reward->coins()) {
        EXPECT_FALSE(coin->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(coin->transform().localScale().x, 1.0f);
    }
}

TEST_F(EnemyReward, EachDeathStartsItsOwnReward)
{
    CharacterMaster& enemy = MakeEnemy(57, 1, {0, 200, 0});
    // A body struck again at zero health dies again.
    enemy.CallEventDie();
    enemy.CallEventDie();
    Wait(0.1f);
    EXPECT_EQ(RewardObjects().size(), 2u);
    Wait(4);
    EXPECT_EQ(Paid(), 80);

    // Once disabled, the enemy no longer listens.
    enemy.gameObject().SetActive(false);
    enemy.CallEventDie();
    Wait(4);
    EXPECT_EQ(Paid(), 80);
}

TEST_F(EnemyReward, TheLevelRaisesTheRewardAndALaterCountChangesOnlyTheDivisor)
{
    // Level 3 of a reward of 100 is 125 (1.12² × 100, rounded as the character data does).
    CharacterMaster& enemy = MakeEnemy(100, 3, {0, 200, 0});
    const int reward = enemy.data->GetRewardAmount(3);
    enemy.CallEventDie();
    Wait(4);
    EXPECT_EQ(Paid(), 20 * (reward / 20));

    EnemyCoin* object = RewardObjects().front();
    object->coinsCount = 6;
    paid.clear();
    enemy.CallEventDie();
    Wait(4);
    EXPECT_EQ(paid.size(), 20u) << "still twenty images";
    EXPECT_EQ(Paid(), 20 * (reward / 6));

    object->coinsCount = 0;  // content gone wrong: nothing paid rather than a division by zero
    paid.clear();
    enemy.CallEventDie();
    Wait(4);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(object->coinsCollected(), 20);
    EXPECT_EQ(ActiveReward(), nullptr);
}
