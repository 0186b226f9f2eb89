// Thousands of random taps, drags and releases over the board and the buttons of the real game, with the
// board's and the money's invariants checked after every frame.
#include <gtest/gtest.h>

#include <random>

#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/GameApp.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "economy/GameManagerMoney.h"
#include "persistence/IntVariable.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "support/PlayedGame.h"

namespace {
int LiveItems(const Cell& aCell)
{
    int n = 0;
    const SceneObject& o = aCell.gameObject();
    for (int i = 0; i < o.childCount(); ++i) {
        const SceneObject* child = o.GetChild(i);
        if (child && !child->IsDestroyed() && child->GetComponent<Item>()) ++n;
    }
    return n;
}
class Monkey : public PlayedGame {};
} // namespace

TEST_F(Monkey, TwentyThousandRandomInputsKeepTheBoardAndTheMoneyWhole)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(Boot());
    Log::SetConsoleLevel(LogLevel::Error);
    Run(30);

    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->money);
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    ASSERT_NE(settings, nullptr);
    auto* income = app->scene().FindObjectOfType<GameManagerMoney>();
    ASSERT_NE(income, nullptr);
    gm->money->SetValue(50000);  // enough to buy for a while

    // Money may change only by a requested change (prices paid, sales) or by an income payout. The money
    // handler applies a request before later listeners hear it, so a change is matched right after it.
    int previous = gm->money->Value();
    bool pending = false;
    long long pendingChange = 0, pendingPayout = 0;
    int violations = 0;
    auto violation = [&](const char* aWhat, long long aChange) {
        if (violations < 5) std::printf("%s: money change %lld\n", aWhat, aChange);
        ++violations;
    };
    listening += gm->money->OnValueChanged.Connect([&](int aValue) {
        if (pending && pendingChange != pendingPayout) violation("unexplained", pendingChange);
        pendingChange = static_cast<long long>(aValue) - previous;
        pendingPayout = static_cast<long long>(income->moneyPerSeconds()) * settings->mpsInterval;
        pending = true;
        previous = aValue;
    });
    int requests = 0;
    listening += gm->EventMoneyChange.Connect([&](int aDelta) {
        ++requests;
        if (!pending || pendingChange != aDelta) violation("request not applied as asked", aDelta);
        pending = false;
    });
    auto settle = [&] {
        if (pending && pendingChange != pendingPayout) violation("neither a request nor a payout", pendingChange);
        pending = false;
    };

    // Where the board and the Forge button are, from the live layout (reference units); the Forge button shares
    // its place with the attack button of a fight.
    MergeBoard* layoutBoard = MergeBoard::Instance();
    GenerateButton* forge = app->scene().FindObjectOfType<GenerateButton>(true);  // hidden while a fight runs
    ASSERT_TRUE(layoutBoard && forge && !layoutBoard->cells().empty());
    Vector2 low = PointOf(layoutBoard->cells().front()->gameObject()), high = low;
    for (const auto& c : layoutBoard->cells()) {
        const Vector2 at = PointOf(c->gameObject());
        low = Vector2(std::min(low.x, at.x), std::min(low.y, at.y));
        high = Vector2(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    // Half a cell past the outer cells' centres (four cell widths apart on the five-wide board): the board's
    // whole area, edges included.
    const float half = (high.x - low.x) / 8.0f;
    const Vector2 forgeAt = PointOf(forge->gameObject());
    const CanvasScaler* scaler = app->scene().FindObjectOfType<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    const Vector2 screen = scaler->referenceResolution;

    std::mt19937 rng(20261223);
    std::uniform_real_distribution<float> x(0, screen.x), y(0, screen.y), boardX(low.x - half, high.x + half),
        boardY(low.y - half, high.y + half);
    std::uniform_int_distribution<int> kind(0, 9);
    auto push = [](InputEventType aType, float aX, float aY) {
        InputEvent e;
        e.type = aType;
        e.position = Vector2(aX, aY);
        InputQueue::Push(e);
    };
    int events = 0;
    bool down = false;
    while (events < 20000) {
        // Mostly the board and the buy button, sometimes anywhere.
        const int k = kind(rng);
        const bool onBoard = k < 6;
        const float px = k == 6 ? forgeAt.x : onBoard ? boardX(rng) : x(rng);
        const float py = k == 6 ? forgeAt.y : onBoard ? boardY(rng) : y(rng);
        if (!down) {
            push(InputEventType::PointerDown, px, py);
            down = true;
        } else if (k % 3 == 0) {
            push(InputEventType::PointerUp, px, py);
            down = false;
        } else {
            push(InputEventType::PointerMove, px, py);
        }
        ++events;
        if (events % 3 == 0) app->Frame(1.0f / 60.0f);

        if (events % 3 == 0) {
            settle();
            MergeBoard* board = MergeBoard::Instance();
            ASSERT_NE(board, nullptr);
            int items = 0;
            for (const auto& c : board->cells()) {
                ASSERT_TRUE(c) << "a cell went away";
                const int n = LiveItems(*c);
                ASSERT_LE(n, 1) << "two items in " << c->gameObject().GetName() << " after " << events << " events";
                items += n;
            }
            ASSERT_LE(items, static_cast<int>(board->cells().size()));
            ASSERT_GE(gm->money->Value(), 0) << "spent money it did not have";
        }
    }
    if (down) push(InputEventType::PointerUp, screen.x / 2, screen.y / 2);
    for (int i = 0; i < 120; ++i) {
        app->Frame(1.0f / 60.0f);
        settle();
    }
    EXPECT_EQ(violations, 0);
    EXPECT_GT(requests, 20);  // the monkey really bought and sold
}
