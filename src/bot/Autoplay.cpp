/*
 * Plays the game through the input queue, as a finger would. BeforeFrame counts frames, looks at
 * the scene at intervals, records what it sees and, when play is on, lets Decide choose one
 * gesture. Gestures become steps stamped with frame numbers, which later calls push as they fall
 * due. No new look happens until the current gesture has ended and settled, so each decision sees
 * the result of the last. Moves that left the board unchanged are remembered as refused until it
 * changes.
 */
#include "bot/Autoplay.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/Time.h"

namespace {
// Frames to wait after the finger lifts before looking again, so the tap's effect can show.
constexpr int TAP_SETTLE_FRAMES = 10;
constexpr int DRAG_STEPS = 6;
constexpr int DRAG_SETTLE_FRAMES = 30;  // the item's landing
constexpr int FRESH_ENERGY_PERCENT = 50;
constexpr int HAND_TRIES = 3;
// Keys of the refused set for drags that end off the board.
constexpr int TO_HERO = -2;
// These codes are negative so that they cannot match a cell index.
constexpr int TO_RECYCLE = -3;
constexpr int TAPPED = -4;

// The best weapon may lie on the board or already be in hand, so both count.
int StrongestWeapon(const BotSight& aSight) { return std::max(aSight.BestWeaponOnBoard(), aSight.equippedWeapon); }
} // namespace

Autoplay::Autoplay(Options aOptions) : _options(std::move(aOptions)) { _record.SetProgressOut(_options.progress); }

// Without a stats file nothing is opened and the result is an empty string.
std::string Autoplay::Open() { return _options.statsFile.empty() ? std::string() : _record.OpenStats(_options.statsFile); }

void Autoplay::Push(InputEventType aType, Vector2 aAt)
{
    InputEvent e;
    e.type = aType;
    e.position = aAt;
    InputQueue::Push(e);
}

// At frame 100 the press goes out at 100 and the lift at 102, and the next look waits until 112.
void Autoplay::Tap(Vector2 aAt)
{
    _steps.push_back({_frame, InputEventType::PointerDown, aAt});
    _steps.push_back({_frame + 2, InputEventType::PointerUp, aAt});
    _gestureEnd = _frame + 2 + TAP_SETTLE_FRAMES;
}

// At frame 100 this gives a press, moves at 101 to 106, the lift at 107 and the next look from
// 137.
void Autoplay::Drag(Vector2 aFrom, Vector2 aTo)
{
    _steps.push_back({_frame, InputEventType::PointerDown, aFrom});
    // Counting from 1 to DRAG_STEPS puts the last move exactly on the target before the lift.
    for (int i = 1; i <= DRAG_STEPS; ++i)
        _steps.push_back({_frame + i, InputEventType::PointerMove,
                          aFrom + (aTo - aFrom) * (static_cast<float>(i) / static_cast<float>(DRAG_STEPS))});
    _steps.push_back({_frame + DRAG_STEPS + 1, InputEventType::PointerUp, aTo});
    _gestureEnd = _frame + DRAG_STEPS + 1 + DRAG_SETTLE_FRAMES;
}

// Leaves the pointer down across looks. While _holding is set, Decide does nothing but consider
// the release.
void Autoplay::Press(Vector2 aAt)
{
    _steps.push_back({_frame, InputEventType::PointerDown, aAt});
    _holding = true;
    _holdAt = aAt;
    _gestureEnd = _frame + 1;
}

void Autoplay::Release(Vector2 aAt)
{
    _steps.push_back({_frame, InputEventType::PointerUp, aAt});
    _holding = false;
    _gestureEnd = _frame + 1;
}

void Autoplay::BeforeFrame(Scene& aScene)
{
    // Steps are timed in calls to this method, so it has to run once per frame.
    ++_frame;
    // A little slack: sixty steps of 1/60 s in float do not quite add up to a second.
    const float now = Time::unscaledTime();
    if (now + 1e-3f >= _nextLookAt && _frame >= _gestureEnd) {
        _nextLookAt = now + LOOK_EVERY_SECONDS;
        const BotSight sight = BotSight::Look(aScene, _eyes);
        // Recorded even when play is off, so the bot can also just watch.
        _record.Observe(sight);
        if (_options.play && sight.ready) {
            const std::size_t queued = _steps.size();
            const bool held = _holding;
            Decide(sight);
            // Compares the queue length to tell whether Decide acted. Letting go of a held button
            // is not counted as a new action.
            if (_steps.size() != queued && !(held && !_holding)) _record.OnAction(sight.time);
        }
    }
    // Runs after the decision, so a gesture's first step goes out in the same frame. Steps are
    // queued in frame order, so checking the front is enough.
    while (!_steps.empty() && _steps.front().frame <= _frame) {
        Push(_steps.front().type, _steps.front().at);
        _steps.pop_front();
    }
}

void Autoplay::Decide(const BotSight& aSight)
{
    std::vector<int> board = aSight.BoardSignature();
    // An unchanged board means the last move was not taken. If dragging cell 4 onto 7 changed
    // nothing, {4, 7} is skipped until the board differs.
    if (_lastDrag.first >= 0 && board == _boardBeforeDrag) _refused.insert(_lastDrag);
    else if (board != _boardSeen) _refused.clear();
    _lastDrag = {-1, -1};
    _boardSeen = board;

    // Only the moment of falling is stored, not each look while down, so the retry wait starts at
    // the loss.
    if (aSight.heroDown && !_wasDown) {
        _lostStage = aSight.displayStage;
        _weaponAtLoss = StrongestWeapon(aSight);
        _lostAt = aSight.time;
    }
    _wasDown = aSight.heroDown;

    // From here the order of the checks is the priority, and each look yields at most one gesture.
    if (_holding) {
        // The finger is lifted only if the heal can really be used now; the heal itself is tapped
        // on a later look.
        const bool needHeal = aSight.heroMaxHealth > 0 && aSight.heroHealth < HEAL_BELOW * static_cast<float>(aSight.heroMaxHealth) &&
                              aSight.heal.count > 0 && !aSight.heal.coolingDown && aSight.heal.button.live;
        if (aSight.battleState != BattleState::Battle || aSight.heroDown || aSight.heroEnergy <= 0 || !aSight.shoot.live || needHeal)
            Release(_holdAt);
        return;
    }
    if (aSight.gameOver) {
        if (aSight.restart.live) Tap(aSight.restart.at);
        return;
    }
    if (aSight.debriefing) {
        if (aSight.claim.live) Tap(aSight.claim.at);
        return;
    }
    if (aSight.closeOverlay.live) {
        Tap(aSight.closeOverlay.at);
        return;
    }
    if (aSight.battleState == BattleState::Battle) {
        // When the fight has nothing to do, control falls through to the board below.
        if (DecideBattle(aSight)) return;
    } else if (aSight.tutorialHand) {
        // Where the hand points, once or twice; a step that will not take the finger is left to the rules below.
        if ((aSight.handFrom - _handSeen).magnitude() > 1.0f) _handTries = 0;
        // The tries belong to one spot: a hand that moves by more than 1 starts the count again.
        _handSeen = aSight.handFrom;
        if (_handTries++ < HAND_TRIES) {
            // A longer gap between the two ends means a drag; otherwise the hand marks a place to
            // tap.
            if ((aSight.handTo - aSight.handFrom).magnitude() > 40.0f) Drag(aSight.handFrom, aSight.handTo);
            else Tap(aSight.handFrom);
            return;
        }
    }
    DecideBoard(aSight);
}

// Returns true when the look is used up, also when the hero is down and nothing is tapped; false
// lets the board be played during the fight.
bool Autoplay::DecideBattle(const BotSight& aSight)
{
    if (aSight.heroDown) return true;
    const auto ready = [](const BotConsumable& c) { return c.count > 0 && !c.coolingDown && c.button.live; };
    if (aSight.heroMaxHealth > 0 && aSight.heroHealth < HEAL_BELOW * static_cast<float>(aSight.heroMaxHealth) && ready(aSight.heal)) {
        Tap(aSight.heal.button.at);
        return true;
    }
    if (aSight.enemiesOnScreen >= STRIKE_CROWD && ready(aSight.strike)) {
        Tap(aSight.strike.button.at);
        return true;
    }
    // Firing starts at half energy but, once held, goes on until it runs out. Without that gap the
    // bot would press and release over every bit regained.
    if (aSight.shoot.live && aSight.heroEnergy > 0 && aSight.energyFill * 100.0f >= FRESH_ENERGY_PERCENT) {
        Press(aSight.shoot.at);
        return true;
    }
    return false;  // out of breath: the board meanwhile
}

bool Autoplay::DecideBoard(const BotSight& aSight)
{
    const std::vector<BotCell>& cells = aSight.cells;
    const int count = static_cast<int>(cells.size());
    if (aSight.chests > 0 && aSight.chest.live) {
        Tap(aSight.chest.at);
        return true;
    }
    bool anyMerge = false;
    if (aSight.boardLive) {
        // Equal items, the highest level first.
        int from = -1, to = -1, level = 0;
        for (int i = 0; i < count; ++i) {
            const BotCell& a = cells[static_cast<std::size_t>(i)];
            // A piece at its chain's top level has nothing to merge into.
            if (!a.hasItem || !a.movable || a.level >= a.levelCount) continue;
            for (int j = 0; j < count; ++j) {
                const BotCell& b = cells[static_cast<std::size_t>(j)];
                if (j == i || !b.hasItem || !b.mergeTarget || b.chain != a.chain || b.level != a.level) continue;
                anyMerge = true;
                // Strictly greater keeps the first pair found among equals; refused pairs are
                // passed over.
                if (a.level > level && !_refused.count({i, j})) {
                    from = i;
                    to = j;
                    level = a.level;
                }
            }
        }
        // Notes the board and the move before dragging, which is what the next Decide compares to
        // detect a refusal.
        const auto drag = [&](int aFrom, int aTo, Vector2 aAt) {
            _boardBeforeDrag = _boardSeen;
            _lastDrag = {aFrom, aTo};
            Drag(cells[static_cast<std::size_t>(aFrom)].at, aAt);
            return true;
        };
        if (from >= 0) return drag(from, to, cells[static_cast<std::size_t>(to)].at);

        // A weapon on the board better than the one in the hero's hands goes to him.
        for (int i = 0; i < count; ++i) {
            // With levels 3 in hand and 4 on the board the 4 is dragged to him; an equal one
            // stays.
            const BotCell& c = cells[static_cast<std::size_t>(i)];
            if (c.hasItem && c.weapon && c.movable && aSight.equippedWeapon > 0 && c.level > aSight.equippedWeapon &&
                !_refused.count({i, TO_HERO}))
                return drag(i, TO_HERO, aSight.playerCell);
        }
        const int empty = aSight.EmptyCells();
        // Containers are tapped only while a cell is free, and the tap is remembered like a drag.
        for (int i = 0; i < count && empty > 0; ++i) {
            const BotCell& c = cells[static_cast<std::size_t>(i)];
            if (c.hasItem && c.container && c.movable && c.charges > 0 && !_refused.count({i, TAPPED})) {
                _boardBeforeDrag = _boardSeen;
                _lastDrag = {i, TAPPED};
                Tap(c.at);
                return true;
            }
        }
        // A price of zero or less does not count as affordable.
        const bool affordable = aSight.forge.live && aSight.price > 0 && aSight.money >= aSight.price;
        if (affordable && empty > 0) {
            Tap(aSight.forge.at);
            return true;
        }
        if (empty == 0 && !anyMerge && affordable) {
            // A full board with nothing to merge: the weakest piece goes to the furnace to make room.
            int weakest = -1;
            for (int i = 0; i < count; ++i) {
                const BotCell& c = cells[static_cast<std::size_t>(i)];
                // Containers are kept, as they are a source of more items.
                if (!c.hasItem || !c.movable || c.container || _refused.count({i, TO_RECYCLE})) continue;
                // Ties go to the first cell: levels 3, 1, 1 pick the second.
                if (weakest < 0 || c.level < cells[static_cast<std::size_t>(weakest)].level) weakest = i;
            }
            if (weakest >= 0) return drag(weakest, TO_RECYCLE, aSight.recycleCell);
        }
    }
    // Every chest is opened before the fight hides the panel's chest button.
    if (aSight.battleState == BattleState::Idle && aSight.battle.live && !(aSight.chests > 0 && aSight.chestCooling)) {
        // After a loss the fight waits for a reason to go better. Lost on stage 5 with weapon 3,
        // it is tried again on another stage, with weapon 4, or after the waiting time.
        const bool retry = _lostStage != aSight.displayStage || StrongestWeapon(aSight) > _weaponAtLoss ||
                           aSight.time - _lostAt >= RETRY_AFTER_SECONDS;
        if (retry) {
            Tap(aSight.battle.at);
            return true;
        }
    }
    return false;
}
