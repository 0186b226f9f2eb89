/*
 * Tests the scrolling background strip and the stage border inside the battle that BattleFlowTest
 * builds. Strip tests register pictures and a stage, make the battle, raise the prepare event that
 * builds the strip, then start the battle and compare positions as frames pass. Border tests
 * switch the battle state and check the component's pointer, the child objects and, with rays, the
 * collider. Pictures and borders arrive some time after they are asked for, so the tests let
 * frames pass before expecting them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "battle/StageBorder.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {
constexpr const char* PICTURE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)";

class BattleSceneryTest : public BattleFlowTest {
protected:
    // Pictures P0..P{n-1}, each a sprite of its own behind a GUID of its own.
    void AddPictures(int aCount)
    {
        for (int i = 0; i < aCount; ++i) {
            const std::string name = "test/P" + std::to_string(i);
            Sprites::Add(name, PICTURE_SVG);
            SpriteAssets::RegisterGuid("guid-P" + std::to_string(i), name);
            battleData->backgrounds.push_back(AssetReference{"guid-P" + std::to_string(i)});
        }
    }
    // "name@x:picture" per piece, leftmost first.
    std::vector<std::string> Strip() const
    {
        std::vector<std::string> out;
        for (const auto& piece : background->backgrounds()) {
            const SpriteRenderer* r = piece->GetComponent<SpriteRenderer>();
            // Drops the five characters of "test/", so "test/P3" reads "P3"; a piece whose picture
            // has not arrived reads "none".
            const std::string picture = r && r->sprite ? r->sprite->path().substr(5) : "none";
            char x[32];
            // The position is local to the container, so scrolling leaves it unchanged and only
            // recycling moves it. Two decimals hide float noise.
            std::snprintf(x, sizeof x, "%.2f", piece->localPosition().x);
            out.push_back(piece->gameObject().GetName() + "@" + x + ":" + picture);
        }
        return out;
    }
    // Call between MakeBattle, which creates the component, and the prepare event, which builds
    // the strip from these values. Three pieces 5.76 apart start at -5.76, 0 and 5.76.
    void UseSmallStrip()
    {
        background->backgroundPartCount = 3;
        background->backgroundDistance = 5.76f;
        background->destroyDistance = -6.66f;
    }
};
} // namespace

TEST_F(BattleSceneryTest, TheStripIsBuiltThenRecyclesItsFirstPieceWithTheNextPicture)
{
    AddPictures(4);
    AddStage({{Group(1, 0, {1, 1})}});
    // Far more than the 7 or so units scrolled here, so the scroll does not end during the test.
    battleData->roomMoveDistance = 100;
    MakeBattle();
    UseSmallStrip();

    battleMaster->SetStage(1);
    manager->CallEventPrepareLevel();
    // A piece is named after the index that follows its picture. The pictures arrive on a later frame, never inside the call.
    EXPECT_EQ(Strip(), (std::vector<std::string>{"Background 02@-5.76:none", "Background 03@0.00:none", "Background 04@5.76:none"}));
    Step(2);
    EXPECT_EQ(Strip(), (std::vector<std::string>{"Background 02@-5.76:P0", "Background 03@0.00:P1", "Background 04@5.76:P2"}));
    EXPECT_EQ(background->backgroundContainer->childCount(), 4);  // the placeholder stays

    StartBattle();  // speed 2: the first piece passes -6.66 after 0.45 s
    Seconds(0.4f);
    EXPECT_EQ(Strip().front(), "Background 02@-5.76:P0");
    Seconds(0.1f);
    Step(2);
    // The recycled piece keeps its name and goes one spacing past the last: 5.76 + 5.76 = 11.52.
    EXPECT_EQ(Strip(), (std::vector<std::string>{"Background 03@0.00:P1", "Background 04@5.76:P2", "Background 02@11.52:P3"}));
    // The second piece, at 0, needs 3.33 s to pass the limit, and over 3.5 s have run by the next
    // check. The third, at 5.76, would need 12.42 units, so it stays.
    Seconds(3.0f);  // 6.66 scrolled: the second piece goes round, and the pictures start again
    Step(2);
    EXPECT_EQ(Strip(), (std::vector<std::string>{"Background 04@5.76:P2", "Background 02@11.52:P3", "Background 03@17.28:P0"}));
}

TEST_F(BattleSceneryTest, AScrollRunsOneRoomAtTheHerosSpeedThenStartsTheRoomAndTheHeroStands)
{
    Subscriptions listening;
    AddPictures(3);
    AddStage({{Group(1, 0, {1, 1})}});
    battleData->roomMoveDistance = 1;
    MakeBattle();
    battleMaster->SetStage(1);
    manager->CallEventPrepareLevel();
    HubLog heroLog;
    heroLog.Watch(*hero);
    std::vector<int> roomStarts;
    listening += battleMaster->EventStartRoom.Connect([&] { roomStarts.push_back(Time::frameCount()); });

    StartBattle();
    const int started = Time::frameCount();
    EXPECT_TRUE(background->isMoving());
    // 0.45 s at 2 units a second is 0.9, still short of the room's 1 unit; the next wait takes it
    // past.
    Seconds(0.45f);
    EXPECT_TRUE(roomStarts.empty());
    Seconds(0.2f);
    ASSERT_EQ(roomStarts.size(), 1u);
    // 1 unit at 2 units a second: the first frame past half a second.
    EXPECT_NEAR((roomStarts[0] - started) / 60.0f, 0.5f, 2.0f / 60.0f);
    EXPECT_FALSE(background->isMoving());
    // The scroll ends on the first frame beyond the distance and keeps the overshoot.
    EXPECT_GT(background->movedDistance(), 1.0f);
    EXPECT_NEAR(background->backgroundContainer->localPosition().x, -background->movedDistance(), 1e-4f);
    EXPECT_EQ(heroLog.lines.back(), "play idle once");

    const float stoppedAt = background->backgroundContainer->localPosition().x;
    Seconds(1.0f);
    EXPECT_EQ(background->backgroundContainer->localPosition().x, stoppedAt);
    EXPECT_EQ(roomStarts.size(), 1u);
}

// The scroll takes its speed from the hero. Without one no scroll begins, and since the room
// starts when a scroll ends, EventStartRoom does not come either.
TEST_F(BattleSceneryTest, WithoutAHeroTheSceneryStaysPut)
{
    Subscriptions listening;
    AddPictures(3);
    AddStage({{Group(1, 0, {1, 1})}});
    MakeBattle(false);
    manager->CallEventPrepareLevel();
    int roomStarts = 0;
    listening += battleMaster->EventStartRoom.Connect([&] { ++roomStarts; });
    LogCapture log;
    StartBattle();
    Seconds(2.0f);
    EXPECT_FALSE(background->isMoving());
    EXPECT_EQ(background->backgroundContainer->localPosition().x, 0.0f);
    EXPECT_EQ(roomStarts, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no hero"));
}

TEST_F(BattleSceneryTest, TheShippedScaleKeepsTheScreenCoveredWhileScrolling)
{
    Subscriptions listening;
    // The shipped pictures and the default strip: every frame of several rooms, the pieces side by side span
    // the whole screen width.
    SceneryTemplates::Register();
    battleData->backgrounds = {AssetReference{"14a842facbbe25d3a0f1b64fcd552335"}, AssetReference{"47b5dd57c812744526b0991fe6068f18"},
                               AssetReference{"5b98cfdbaaa6e9d1d985eb4e722a3c25"}};
    AddStage({{Group(1, 0, {1, 1})}});
    battleData->roomMoveDistance = 1080;
    MakeBattle();
    // Fast enough for four rooms in a couple of seconds, slow enough that no frame skips a piece.
    CharacterData& fast = AssetRegistry::Create<CharacterData>("FastHero");
    // 1800 units a second is 30 per frame at 60 frames a second, so a room of 1080 takes about 36
    // frames and four rooms some 150, well within the 600-frame guard below.
    fast.baseSpeed = 1800;
    hero->data = &fast;
    manager->CallEventPrepareLevel();
    Step(2);
    int rooms = 0;
    // Starts the next walk from inside the room's own start event, so no enemies need to be
    // killed: StartBattle leads to the first room, this to the other three.
    listening += battleMaster->EventStartRoom.Connect([&] {
        if (++rooms < 4) battleMaster->CallEventStartStage();
    });
    StartBattle();
    int frames = 0;
    while (rooms < 4 && frames < 600) {
        Step();
        ++frames;
        float left = 1e9f, right = -1e9f;
        for (const auto& piece : background->backgrounds()) {
            const SpriteRenderer* r = piece->GetComponent<SpriteRenderer>();
            ASSERT_TRUE(r && r->sprite);
            const float half = r->drawnSize().x * 0.5f;
            left = std::min(left, piece->position().x - half);
            right = std::max(right, piece->position().x + half);
            // The edge checks below see only the outermost pieces and would miss a gap in the
            // middle, so each piece must also be as wide as the spacing.
            EXPECT_NEAR(r->drawnSize().x, SceneryTemplates::BACKGROUND_DISTANCE, 0.5f);  // no gaps between pieces
        }
        ASSERT_LE(left, -540.0f) << "frame " << frames;
        ASSERT_GE(right, 540.0f) << "frame " << frames;
    }
    EXPECT_EQ(rooms, 4);
}

TEST_F(BattleSceneryTest, EachIdlePhaseRaisesANewBorderThatStopsRaysAndABattleFoldsIt)
{
    SceneryTemplates::Register();
    AddStage({{Group(1, 0, {1, 1})}});
    AddStage({{Group(1, 0, {1, 1})}});
    MakeBattle(false);
    battleMaster->SetStage(1);

    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    EXPECT_EQ(border->stageBorder(), nullptr);  // on its way
    Seconds(0.5f);
    StageBorder* first = border->stageBorder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), border->borderSpawnPoint.Get());
    EXPECT_EQ(first->gameObject().layer, SceneryTemplates::BORDER_LAYER);
    EXPECT_NEAR(first->transform().localScale().x, 1.0f, 1e-4f);
    const Vector2 origin{200, 450};
    // The ray runs from x 200 to -200 and the spawn point is at -40, so it must cross a standing
    // border. The mask limits it to the border's layer.
    EXPECT_TRUE(Physics2D::Raycast(origin, Vector2{-1, 0}, 400, 1 << SceneryTemplates::BORDER_LAYER));

    StartBattle();
    Seconds(0.5f);
    EXPECT_EQ(border->stageBorder(), nullptr);
    EXPECT_FALSE(Physics2D::Raycast(origin, Vector2{-1, 0}, 400, 1 << SceneryTemplates::BORDER_LAYER));
    EXPECT_EQ(border->borderSpawnPoint->childCount(), 0);  // the folded one is released

    battleMaster->CallEventStageCompleted();  // stage 2
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    Seconds(0.5f);
    ASSERT_NE(border->stageBorder(), nullptr);
    EXPECT_NEAR(border->stageBorder()->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(border->borderSpawnPoint->childCount(), 1);
}

// Both state changes happen in one frame, before the border has arrived. The late arrival has to
// be dropped; otherwise its collider would go on stopping rays during the battle.
TEST_F(BattleSceneryTest, ABorderThatArrivesAfterTheBattleBeganIsNotShown)
{
    SceneryTemplates::Register();
    AddStage({{Group(1, 0, {1, 1})}});
    MakeBattle(false);
    battleMaster->SetStage(1);
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    battleMaster->CallEventChangeBattleState(BattleState::Battle);
    Seconds(0.5f);
    EXPECT_EQ(border->stageBorder(), nullptr);
    EXPECT_EQ(border->borderSpawnPoint->childCount(), 0);
    EXPECT_FALSE(Physics2D::Raycast(Vector2{200, 450}, Vector2{-1, 0}, 400, 1 << SceneryTemplates::BORDER_LAYER));
}
