// A session recorded by the built game plays again the same way: a ten-minute session between battles (buying,
// merging, fighting, holding fire) is recorded with --record, replayed with --replay, and both runs print the
// same digest every second; a record with one input line changed makes the replay name the second it parts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "support/BoardScript.h"
#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/SeedSave.h"
#include "ui/AttackButton.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameOverController.h"
#include "ui/GameOverView.h"
#include "ui/Menu.h"

namespace {
namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int SESSION_SECONDS = 90;  // the sanitized game runs many times slower
#else
constexpr int SESSION_SECONDS = 600;
#endif
constexpr int REPLAY_FPS = 60;

struct SessionPoints {
    Vector2 forge, battle, attack, retry;
    Vector2 cells[4];  // the first four cells of the top row
};

// Where the buttons and the first cells stand in the live layout of a game between battles, and, once its
// Battle button is pressed, where the attack button stands.
std::optional<SessionPoints> ProbeSessionPoints(const fs::path& aScratchDir)
{
    Context::Reset();
    fs::remove_all(aScratchDir);
    SeedSave(aScratchDir, {{"stage", 2}});
    AppOptions o;
    o.headless = true;
    o.dataDir = aScratchDir.string();
    std::optional<SessionPoints> out;
    {
        GameApp app(o);
        if (app.Boot()) {
            auto run = [&](int aFrames) {
                for (int i = 0; i < aFrames; ++i) app.Frame(1.0f / REPLAY_FPS);
            };
            run(90);
            Game* game = app.scene().FindObjectOfType<Game>();
            GameControlPanelController* panel = game && game->hasMenu() ? game->menu().Get<GameControlPanelController>() : nullptr;
            GameOverController* over = game && game->hasMenu() ? game->menu().Get<GameOverController>() : nullptr;
            MergeBoard* board = MergeBoard::Instance();
            SessionPoints p;
            int found = 0;
            if (board)
                for (const Ref<Cell>& cell : board->cells())
                    for (int i = 0; i < 4; ++i)
                        if (cell && cell->gameObject().GetName() == "Cell 0x" + std::to_string(i)) {
                            p.cells[i] = ScriptPointOf(cell->gameObject());
                            ++found;
                        }
            if (panel && panel->view() && panel->view()->battleButton && over && over->view() &&
                over->view()->restartButton && found == 4) {
                p.forge = ScriptPointOf(panel->GetGenerateButton()->gameObject());
                p.battle = ScriptPointOf(panel->view()->battleButton->gameObject());
                p.retry = ScriptPointOf(over->view()->restartButton->gameObject());
                const Vector2 battle = PointerInput::ReferencePointOf(panel->view()->battleButton->gameObject());
                for (InputEventType type : {InputEventType::PointerDown, InputEventType::PointerUp}) {
                    InputEvent e;
                    e.type = type;
                    e.position = battle;
                    InputQueue::Push(e);
                    run(2);
                }
                run(60);
                if (AttackButton* attack = panel->GetAttackButton(); attack && attack->gameObject().activeInHierarchy()) {
                    p.attack = ScriptPointOf(attack->gameObject());
                    out = p;
                }
            }
        }
    }
    Context::Reset();
    fs::remove_all(aScratchDir);
    return out;
}

std::string ScriptHold(int aFrame, int aFrames, Vector2 aAt)
{
    std::ostringstream s;
    s << aFrame << " down " << aAt.x << ' ' << aAt.y << '\n' << aFrame + aFrames << " up " << aAt.x << ' ' << aAt.y << '\n';
    return s.str();
}

// Every 20 s: two purchases, merges along the top row, a battle, fire held twice, and a tap where the game
// over screen's retry button stands, in case the hero fell.
std::string SessionScript(const SessionPoints& p, int aSeconds)
{
    std::string s;
    // The first round waits for the splash screen to go.
    for (int start = 150; start + 20 * REPLAY_FPS <= aSeconds * REPLAY_FPS; start += 20 * REPLAY_FPS) {
        s += ScriptTap(start, p.forge) + ScriptTap(start + 30, p.forge);
        s += ScriptDrag(start + 90, p.cells[0], p.cells[1]) + ScriptDrag(start + 150, p.cells[2], p.cells[3]);
        s += ScriptDrag(start + 210, p.cells[1], p.cells[3]);
        s += ScriptTap(start + 300, p.battle);
        s += ScriptHold(start + 420, 240, p.attack) + ScriptHold(start + 780, 180, p.attack);
        s += ScriptTap(start + 1100, p.retry);
    }
    return s;
}

// The "state <second> <digest>" lines of a run's output, in order.
std::vector<std::string> StateLines(const std::string& aOutput)
{
    std::vector<std::string> out;
    std::istringstream in(aOutput);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("state ", 0) == 0) out.push_back(line);
    return out;
}

std::string Tail(const std::string& aText) { return aText.substr(aText.size() > 3000 ? aText.size() - 3000 : 0); }

class SessionReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("fb-replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        record = dir / "session.rec";
    }
    void TearDown() override { fs::remove_all(dir); }

    enum class Player { Script, Bot };
    // Records aSeconds of play into the record, keeping what the run printed: the script plays from a save
    // between battles, the bot from a fresh save.
    void Record(int aSeconds, Player aPlayer = Player::Script)
    {
        std::vector<std::string> driver = {"--autoplay"};
        if (aPlayer == Player::Script) {
            const std::optional<SessionPoints> at = ProbeSessionPoints(dir / "probe");
            ASSERT_TRUE(at.has_value()) << "no buttons or cells in the live layout";
            std::ofstream(dir / "play.txt") << SessionScript(*at, aSeconds);
            driver = {"--input", (dir / "play.txt").string()};
            SeedSave(dir / "data", {{"stage", 2}});
        }
        std::string command = game + " --headless --state-hash --frames " + std::to_string(aSeconds * REPLAY_FPS) +
                              " --data-dir " + (dir / "data").string() + " --record " + record.string();
        for (const std::string& arg : driver) command += " " + arg;
        int code = -1;
        recorded = RunCommand(command, code);
        ASSERT_EQ(code, 0) << Tail(recorded);
    }
    std::string Replay(const fs::path& aRecord, int& aCode)
    {
        return RunCommand(game + " --headless --state-hash --data-dir " + (dir / "replay-data").string() +
                              " --replay " + aRecord.string(),
                          aCode);
    }

    const std::string game = std::string(FB_BINARY_DIR) + "/forgebound";
    fs::path dir;
    fs::path record;
    std::string recorded;  // what the recording run printed
};

TEST_F(SessionReplay, ARecordedBotSessionReplaysWithTheSameDigestEverySecond)
{
    ASSERT_NO_FATAL_FAILURE(Record(SESSION_SECONDS, Player::Bot));
    const std::vector<std::string> live = StateLines(recorded);
    ASSERT_EQ(live.size(), static_cast<std::size_t>(SESSION_SECONDS));

    // The session did play: input reached the game and the state kept changing.
    const std::string text = FileText(record);
    EXPECT_NE(text.find(" down "), std::string::npos);
    std::map<std::string, int> distinct;
    for (const std::string& line : live) ++distinct[line.substr(line.rfind(' ') + 1)];
    EXPECT_GT(distinct.size(), live.size() / 4) << "the state hardly changed: " << Tail(recorded);
    int code = -1;
    const std::string dump = RunCommand(std::string(FB_BINARY_DIR) + "/forgebound-save dump --data-dir " +
                                            (dir / "data").string(), code);
    ASSERT_EQ(code, 0) << dump;
    EXPECT_NE(dump.find("\"weapon_shop_spawnCount\""), std::string::npos) << "nothing was bought: " << dump;
    EXPECT_NE(FileText(dir / "data" / "analytics.jsonl").find("\"event\":\"level_start\""), std::string::npos)
        << "no battle was started";

    const std::string replayed = Replay(record, code);
    EXPECT_EQ(code, 0) << Tail(replayed);
    EXPECT_EQ(StateLines(replayed), live);
    EXPECT_EQ(replayed.find("parts from the record"), std::string::npos) << Tail(replayed);
    // The replay ran on the record's copy of the save: its own data directory holds none.
    EXPECT_FALSE(fs::exists(dir / "replay-data" / "save.db"));
}

TEST_F(SessionReplay, AChangedInputLineMakesTheReplayNameTheSecondItParts)
{
    ASSERT_NO_FATAL_FAILURE(Record(60));
    // Move the press of the first purchase off the Forge button: no purchase, so the money parts at once.
    std::istringstream in(FileText(record));
    std::ostringstream out;
    std::string line;
    int changedFrame = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int frame = 0;
        std::string kind;
        if (!changedFrame && (fields >> frame >> kind) && kind == "down") {
            changedFrame = frame;
            line = std::to_string(frame) + " down 5 5";
        }
        out << line << '\n';
    }
    ASSERT_GT(changedFrame, 0) << "the record holds no press";
    const fs::path altered = dir / "altered.rec";
    std::ofstream(altered) << out.str();

    // The first second that ends after the press: the purchase happens on its release two frames later.
    int expected = 0;
    std::istringstream states(FileText(record));
    while (std::getline(states, line)) {
        std::istringstream fields(line);
        int frame = 0, second = 0;
        std::string kind;
        if ((fields >> frame >> kind >> second) && kind == "state" && frame >= changedFrame + 2) {
            expected = second;
            break;
        }
    }
    ASSERT_GT(expected, 0);

    int code = -1;
    const std::string replayed = Replay(altered, code);
    EXPECT_EQ(code, 3) << Tail(replayed);
    EXPECT_NE(replayed.find("the replay parts from the record at second " + std::to_string(expected) + " "),
              std::string::npos)
        << Tail(replayed);
    // Up to that second both runs agree.
    const std::vector<std::string> live = StateLines(recorded), again = StateLines(replayed);
    ASSERT_GE(again.size(), static_cast<std::size_t>(expected));
    for (int s = 0; s < expected - 1; ++s) EXPECT_EQ(again[s], live[s]);
    EXPECT_NE(again[expected - 1], live[expected - 1]);
}

} // namespace

namespace {
TEST_F(SessionReplay, ARecordThatCannotBePlayedIsRefusedWithItsReasonAndExitTwo)
{
    int code = -1;
    // A short recording gives a real record to spoil.
    const std::string run = RunCommand(game + " --headless --frames 90 --data-dir " + (dir / "data").string() +
                                           " --record " + record.string(),
                                       code);
    ASSERT_EQ(code, 0) << Tail(run);
    const std::string good = FileText(record);
    ASSERT_NE(good.find("\nend 90\n"), std::string::npos) << good;

    struct Case {
        std::string name;
        std::string text;      // the record's text; empty: no file at all
        std::string message;   // a fragment of what the game says
    };
    auto replaced = [&](const std::string& aFrom, const std::string& aTo) {
        std::string t = good;
        const std::size_t at = t.find(aFrom);
        return at == std::string::npos ? std::string("unchanged") : t.replace(at, aFrom.size(), aTo);
    };
    const Case cases[] = {
        {"missing", "", "missing.rec: no such file"},
        {"garbage", "\x89PNG\r\n", "garbage.rec: line 1: not a Forgebound session record"},
        {"cut", good.substr(0, good.find("save ")), "cut.rec: the record ends inside its header"},
        {"version", replaced("version " FB_VERSION, "version 0.0.1"), "recorded by version 0.0.1 of the game, and this is " FB_VERSION},
        {"content", replaced("content ", "content 0"), "a wrong value for \"content\""},
        {"other-content", replaced("content ", "content 0000000000000000000000000000000000000000000000000000000000000000\n#"),
         "recorded with other content than"},
        {"frames", replaced("\nend 90\n", "\n60 frame-time -1\n"), "frames.rec: line "},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (c.name + ".rec");
        if (!c.text.empty()) std::ofstream(file, std::ios::binary) << c.text;
        const std::string out = Replay(file, code);
        EXPECT_EQ(code, 2) << c.name << ": " << Tail(out);
        EXPECT_NE(out.find("forgebound: " + file.string() + ": "), std::string::npos) << c.name << ": " << Tail(out);
        EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << Tail(out);
    }
    // Nothing of the replay's own reached a save.
    EXPECT_FALSE(fs::exists(dir / "replay-data" / "save.db"));
}
} // namespace

namespace {
TEST_F(SessionReplay, AWindowedSessionWithItsOwnFrameTimesReplaysHeadless)
{
    // The window (SDL's dummy driver, held to 60 frames a second) steps real elapsed time and plays sound on a
    // device clock; the replay has neither and must still agree every second.
    int code = -1;
    const std::string run = RunCommand("DISPLAY=:0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
                                           std::string(FB_SOURCE_DIR) + "/tests/support/system-leaks.supp " + game +
                                           " --frames 600 --state-hash --data-dir " + (dir / "data").string() +
                                           " --record " + record.string(),
                                       code);
    ASSERT_EQ(code, 0) << Tail(run);
    ASSERT_EQ(run.find("running headless"), std::string::npos) << "no window opened: " << Tail(run);
    std::istringstream lines(FileText(record));
    int frameTimes = 0;
    for (std::string line; std::getline(lines, line);) frameTimes += line.find(" frame-time ") != std::string::npos;
    EXPECT_GT(frameTimes, 1) << "the window's frame times did not vary";
    const std::vector<std::string> live = StateLines(run);
    // A window's frames take what they take: how many seconds they add up to depends on the machine.
    ASSERT_GE(live.size(), 1u) << Tail(run);

    const std::string replayed = Replay(record, code);
    EXPECT_EQ(code, 0) << Tail(replayed);
    EXPECT_EQ(StateLines(replayed), live);
}
} // namespace
