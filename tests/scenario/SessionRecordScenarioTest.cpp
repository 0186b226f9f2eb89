// A session recorded in process plays again to the same state: taps queued between frames (as a window does)
// and taps queued from inside a frame (as a player living in the scene would) are both in the record.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/StateDigest.h"
#include "platform/Component.h"
#include "platform/InputEvents.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {

// Presses and releases at a point from its own Update, two frames apart.
class InFrameTap final : public Component {
public:
    Vector2 at;
    int framesLeft = 3;
    void Update() override
    {
        if (framesLeft <= 0) return;
        --framesLeft;
        if (framesLeft == 2 || framesLeft == 0) {
            InputEvent e;
            e.type = framesLeft == 2 ? InputEventType::PointerDown : InputEventType::PointerUp;
            e.position = at;
            InputQueue::Push(e);
        }
    }
};

class SessionRecordScenario : public PlayedGame {
protected:
    Button* Forge() const
    {
        Game* game = app->scene().FindObjectOfType<Game>();
        return game && game->hasMenu() ? game->menu().Get<GameControlPanelController>()->GetGenerateButton() : nullptr;
    }
    // The digest every 20 frames over aFrames frames.
    std::vector<std::string> Digests(int aFrames)
    {
        std::vector<std::string> out;
        for (int i = 0; i < aFrames; i += 20) {
            Run(20);
            out.push_back(StateDigest::Of(app->scene()));
        }
        return out;
    }
};

} // namespace

TEST_F(SessionRecordScenario, TapsFromAWindowAndFromInsideAFrameAreRecordedAndPlayedAgain)
{
    SeedSave(dir / "data", {{"stage", 2}, {"Money_value", 5000}});
    const std::string record = (dir / "session.rec").string();
    options.recordFile = record;
    Boot();
    Run(120);  // past the splash screen
    Button* forge = Forge();
    ASSERT_TRUE(forge);
    const int money = Money();
    Tap(forge->gameObject());
    const int afterFirst = Money();
    ASSERT_LT(afterFirst, money);
    const int tapFrames = app->framesRun() - 120;
    auto& tapper = SceneObject::Create("Tapper").AddComponent<InFrameTap>();
    tapper.at = PointOf(forge->gameObject());
    Run(10);
    EXPECT_LT(Money(), afterFirst) << "the tap from inside a frame bought nothing";
    const std::vector<std::string> recorded = Digests(200);
    const int spent = money - Money();
    const int frames = app->framesRun();
    app.reset();

    Context::Reset();
    options.recordFile.clear();
    options.replayFile = record;
    Boot();
    EXPECT_EQ(app->options().frames, frames);  // the recorded length
    Run(120 + tapFrames + 10);
    EXPECT_EQ(Digests(200), recorded);
    EXPECT_EQ(app->ReplayParting(), "");
    // Both purchases happened again: the in-frame one came from the record, not from this run's scene.
    EXPECT_FALSE(app->scene().FindObjectOfType<InFrameTap>());
    EXPECT_EQ(money - Money(), spent);
}
