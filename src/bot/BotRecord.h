#pragma once
// The bot's account of a session: a summary line each game minute, a CSV row each game second, and the
// stall watch: five game minutes in which nothing the bot did changed the board, the stage or the equipped
// weapon. Idle income alone is no progress: it moves only the money.
#include <cstdio>
#include <string>
#include <vector>

struct BotSight;

class BotRecord {
public:
    static constexpr float STALL_SECONDS = 300.0f;
    // A board change this soon after one of the bot's own gestures is that gesture's doing.
    static constexpr float ACTION_EFFECT_SECONDS = 3.0f;

    BotRecord() = default;
    ~BotRecord();
    BotRecord(const BotRecord&) = delete;
    BotRecord& operator=(const BotRecord&) = delete;

    // Empty on success, else why the file cannot be written.
    std::string OpenStats(const std::string& aPath);
    void SetProgressOut(std::FILE* aOut) { _progress = aOut; }

    // The bot finished a gesture at game time aTime.
    void OnAction(float aTime) { _lastAction = aTime; }
    // Once a frame with what the screen shows; rows and lines are written as game seconds and minutes pass.
    void Observe(const BotSight& aSight);
    // The closing line.
    void Finish();

    int deaths() const { return _deaths; }
    int stalls() const { return _stalls; }
    int lowestMoney() const { return _lowestMoney; }
    int bestWeapon() const { return _bestWeapon; }
    float lastProgress() const { return _lastProgress; }

private:
    void Row(const BotSight& aSight);
    void Line(const BotSight& aSight, const char* aPrefix);

    std::FILE* _stats = nullptr;
    std::FILE* _progress = nullptr;
    bool _seen = false;
    int _nextSecond = 0;
    int _nextMinute = 1;
    float _lastAction = -1e9f;
    float _lastProgress = 0;
    bool _stalled = false;
    int _stalls = 0;
    int _deaths = 0;
    bool _wasDown = false;
    int _lowestMoney = 0;
    int _bestWeapon = 0;
    int _stage = 0;
    int _weapon = 0;
    std::vector<int> _board;
    float _time = 0;
    int _lastStage = 0, _lastMoney = 0, _lastIncome = 0;
};
