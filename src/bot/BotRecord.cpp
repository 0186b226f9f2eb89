/*
 * Each look at the screen goes through Observe, which compares it with the stage, weapon and board
 * kept from the look before, moves the stall clock, counts deaths and then writes the rows and
 * lines that are due. Row and Line only format; the counters they print must be updated first.
 * Finish gets no look of its own, so it prints from the values the last Observe saved.
 */
#include "bot/BotRecord.h"

#include <algorithm>
#include <cmath>

#include "bot/BotSight.h"

BotRecord::~BotRecord()
{
    if (_stats) std::fclose(_stats);
}

std::string BotRecord::OpenStats(const std::string& aPath)
{
    _stats = std::fopen(aPath.c_str(), "w");
    if (!_stats) return "--stats " + aPath + ": the file cannot be written";
    std::fputs("second,stage,money,income,best_weapon,equipped_weapon,deaths,battle,hero_health,items,stalls\n", _stats);
    return {};
}

void BotRecord::Observe(const BotSight& aSight)
{
    if (!aSight.ready) return;
    const float now = aSight.time;
    const int weapon = std::max(aSight.BestWeaponOnBoard(), aSight.equippedWeapon);
    std::vector<int> board = aSight.BoardSignature();
    // The first ready look only sets the baseline. Money has to be taken here, because the field's
    // initial 0 would otherwise stay the lowest value.
    if (!_seen) {
        _seen = true;
        _lowestMoney = aSight.money;
        _stage = aSight.displayStage;
        _weapon = aSight.equippedWeapon;
        _board = std::move(board);
        _lastProgress = now;
    } else {
        // A stage won and a weapon taken up are the bot's doing whenever they land (it started the battle, it
        // made the merge); the board also moves by itself (crates refill, neighbours unlock), so a board change
        // counts only right after a gesture of the bot's.
        bool progress = aSight.displayStage != _stage || aSight.equippedWeapon != _weapon;
        if (board != _board && now - _lastAction <= ACTION_EFFECT_SECONDS) progress = true;
        _stage = aSight.displayStage;
        _weapon = aSight.equippedWeapon;
        // A change that earned no credit is stored too, so a crate that refilled by itself is not
        // counted for a later gesture.
        if (board != _board) _board = std::move(board);
        if (progress) {
            _lastProgress = now;
            // Progress arms the watch again. Until then _stalled keeps one long standstill from
            // being counted on every look.
            _stalled = false;
        } else if (!_stalled && now - _lastProgress >= STALL_SECONDS) {
            _stalled = true;
            ++_stalls;
            if (_progress) {
                Line(aSight, "stall");
                std::fflush(_progress);
            }
        }
    }
    // Counts the moment the hero goes down, not each look at which he lies there.
    if (aSight.heroDown && !_wasDown) ++_deaths;
    _wasDown = aSight.heroDown;
    _lowestMoney = std::min(_lowestMoney, aSight.money);
    _bestWeapon = std::max(_bestWeapon, weapon);
    _time = now;
    _lastStage = aSight.displayStage;
    _lastMoney = aSight.money;
    _lastIncome = aSight.income;

    // A jump in time fills the gap: from 2.9 to 5.1 the rows 3, 4 and 5 are written, all with this
    // look's values.
    while (now >= static_cast<float>(_nextSecond)) {
        Row(aSight);
        ++_nextSecond;
    }
    if (_progress && now >= 60.0f * static_cast<float>(_nextMinute)) {
        Line(aSight, "autoplay");
        std::fflush(_progress);
        // Minutes passed over get no line of their own: at 185 seconds one line is written and the
        // next is due at minute 4.
        _nextMinute = static_cast<int>(now / 60.0f) + 1;
    }
}

void BotRecord::Row(const BotSight& aSight)
{
    if (!_stats) return;
    std::fprintf(_stats, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", _nextSecond, aSight.displayStage, aSight.money, aSight.income,
                 _bestWeapon, aSight.equippedWeapon, _deaths, aSight.battleState == BattleState::Battle ? 1 : 0,
                 aSight.heroHealth, static_cast<int>(aSight.cells.size()) - aSight.EmptyCells(), _stalls);
}

void BotRecord::Line(const BotSight& aSight, const char* aPrefix)
{
    const int seconds = static_cast<int>(aSight.time);
    std::fprintf(_progress, "%s %d:%02d stage %d money %d income %d/s weapon %d deaths %d%s\n", aPrefix, seconds / 60,
                 seconds % 60, aSight.displayStage, aSight.money, aSight.income, _bestWeapon, _deaths,
                 std::string(aPrefix) == "stall" ? " (5 game minutes without a move that changed the board, the stage or the weapon)" : "");
}

void BotRecord::Finish()
{
    if (_stats) {
        std::fflush(_stats);
        std::fclose(_stats);
        // Cleared so that the destructor does not close the file a second time.
        _stats = nullptr;
    }
    if (_progress && _seen) {
        const int seconds = static_cast<int>(_time);
        std::fprintf(_progress, "autoplay done %d:%02d stage %d money %d lowest money %d weapon %d deaths %d stalls %d\n",
                     seconds / 60, seconds % 60, _lastStage, _lastMoney, _lowestMoney, _bestWeapon, _deaths, _stalls);
        std::fflush(_progress);
    }
}
