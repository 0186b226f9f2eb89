#pragma once
// The --autoplay bot: plays the game the way a player does, through pointer presses, moves and releases in
// the input queue at the places the live layout shows, from what the screen shows (BotSight). It buys while
// it can pay and the board has room, merges equal items highest level first, hands a better weapon to the
// hero, sells when the board is full and nothing merges, opens chests, starts battles, holds fire while the
// energy lasts, drinks a heal below 40 % health, drops the Fire Rain on a crowd, claims, restarts after a
// defeat and follows the tutorial's hand. BotRecord keeps its account of the session.
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bot/BotRecord.h"
#include "bot/BotSight.h"
#include "platform/InputEvents.h"

class Scene;

class Autoplay {
public:
    struct Options {
        bool play = true;       // false: only watch and keep the record (a person plays)
        std::string statsFile;  // a CSV row each game second when set
        std::FILE* progress = stdout;
    };
    // How often the bot looks at the screen when it has nothing under way: a quick player's pace, in real
    // seconds so that a window's frame rate does not change it.
    static constexpr float LOOK_EVERY_SECONDS = 0.25f;
    static constexpr float HEAL_BELOW = 0.4f;
    static constexpr int STRIKE_CROWD = 3;
    // After a defeat it goes back in once the board has made it stronger, or after this long.
    static constexpr float RETRY_AFTER_SECONDS = 60.0f;

    explicit Autoplay(Options aOptions);
    // Empty on success, else why the stats file cannot be written.
    std::string Open();
    // Before each frame's step: looks, decides and queues the pointer events of this frame.
    void BeforeFrame(Scene& aScene);
    void Finish() { _record.Finish(); }
    const BotRecord& record() const { return _record; }

private:
    struct Step {
        int frame;
        InputEventType type;
        Vector2 at;
    };
    void Decide(const BotSight& aSight);
    bool DecideBattle(const BotSight& aSight);
    bool DecideBoard(const BotSight& aSight);
    void Tap(Vector2 aAt);
    void Drag(Vector2 aFrom, Vector2 aTo);
    void Press(Vector2 aAt);
    void Release(Vector2 aAt);
    void Push(InputEventType aType, Vector2 aAt);

    Options _options;
    BotRecord _record;
    BotEyes _eyes;
    std::deque<Step> _steps;
    int _frame = 0;
    float _nextLookAt = 0;
    int _gestureEnd = -1;  // the frame the last queued gesture has landed by
    bool _holding = false;
    Vector2 _holdAt;
    // Drags that changed nothing, not tried again until the board moves.
    std::set<std::pair<int, int>> _refused;
    std::vector<int> _boardSeen;
    std::pair<int, int> _lastDrag{-1, -1};
    std::vector<int> _boardBeforeDrag;
    int _lostStage = 0;
    int _weaponAtLoss = 0;
    float _lostAt = 0;
    bool _wasDown = false;
    int _handTries = 0;
    Vector2 _handSeen;
};
