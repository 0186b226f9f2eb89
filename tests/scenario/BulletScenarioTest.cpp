// The hero's bullets in the shipped game, booted headless and fired through the attack button: every bullet
// is drawn at the template's size however many times the pool has handed it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/combat/Bullet.h"
#include "battle/combat/CombatTemplates.h"
#include "core/Game.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PlayedGame.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"

namespace {
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

class BulletScenario : public PlayedGame {};
} // namespace

TEST_F(BulletScenario, ABulletFromThePoolIsDrawnAtItsOwnSizeShotAfterShot)
{
    Subscriptions listening;
    // Slimes that never fall and a hero who never does: the pool recycles the same few bullets all along.
    UseContentCopy({{"data/battle/characters/EnemySlime.json", {{"baseHealth", 1000000}}},
                    {"data/battle/characters/Hero.json", {{"baseHealth", 1000000}}}});
    BootPastTheStart();
    Game* game = app->scene().FindObjectOfType<Game>();
    BattleMaster* battle = app->scene().FindObjectOfType<BattleMaster>();
    ASSERT_TRUE(game && battle);
    ASSERT_FALSE(battle->PlayerCharacters().empty());
    CharacterMaster* hero = battle->PlayerCharacters()[0].Get();
    ASSERT_NE(hero, nullptr);
    int shots = 0;
    listening += hero->EventAddAnimation.Connect([&](const std::string&, int aTrack, bool) {
        if (aTrack == 2) ++shots;
    });

    // Held down: the fast rate, so many shots in little time.
    const Vector2 button = PointOf(game->menu().Get<GameControlPanelController>()->view()->shootButton->gameObject());
    Finger::Push(InputEventType::PointerDown, button);

    const float side = CombatTemplates::BULLET_SIZE * RenderList::WorldToPixel(Camera::MainView(), WIDTH, HEIGHT).scaleX();
    std::vector<DrawItem> items;
    int drawnBullets = 0;
    float worst = 0;  // the largest relative error of a drawn bullet's sides
    for (int f = 0; f < 40 * SECOND; ++f) {
        Run(1);
        RenderList::Build(app->scene(), Camera::MainView(), WIDTH, HEIGHT, items);
        for (const DrawItem& item : items) {
            if (!item.spriteRenderer || !item.spriteRenderer->gameObject().GetComponent<Bullet>()) continue;
            const Vector2 s = item.spriteRenderer->drawnSize();
            const float across = item.toPixel.ApplyVector({s.x, 0}).magnitude();
            const float along = item.toPixel.ApplyVector({0, s.y}).magnitude();
            worst = std::max({worst, std::fabs(across / side - 1), std::fabs(along / side - 1)});
            ++drawnBullets;
        }
    }
    Finger::Push(InputEventType::PointerUp, button);
    ASSERT_GT(shots, 50) << "the hero kept firing";
    ASSERT_GT(drawnBullets, 100);
    EXPECT_LT(worst, 0.01f) << "a bullet was drawn " << worst * 100 << "% off its size after " << shots << " shots";
}
