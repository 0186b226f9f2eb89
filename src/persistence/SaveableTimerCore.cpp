/*
 * Keeps a list of named countdowns and decides once per frame which are due. A timer is stored as
 * its start and length, not as time left, so the remainder follows from the clock. Update walks
 * the list, reports each timer, hands due ones to Complete and then removes the stopped ones. Save
 * requests made during the walk are gathered into one write at its end; outside it, StartTimer and
 * DropUnowned write at once, while StopTimer leaves its change to the next clean-up.
 */
#include "persistence/SaveableTimerCore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "persistence/PrefsHelper.h"
#include "platform/WallClock.h"
#include "platform/Text.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t INT64_MAX_VALUE = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT64_MIN_VALUE = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingAdd(std::int64_t aA, std::int64_t aB)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(aA, aB, &r)) return aB > 0 ? INT64_MAX_VALUE : INT64_MIN_VALUE;
    return r;
}

std::int64_t SaturatingSub(std::int64_t aA, std::int64_t aB)
{
    std::int64_t r = 0;
    // Subtracting a negative number can only overflow upwards, hence the opposite sign test from
    // SaturatingAdd.
    if (__builtin_sub_overflow(aA, aB, &r)) return aB < 0 ? INT64_MAX_VALUE : INT64_MIN_VALUE;
    return r;
}

// Seconds to ticks, saturating: a saved duration may be anything.
std::int64_t SecondsToTicks(double aSeconds)
{
    const double ticks = std::round(aSeconds * static_cast<double>(WallClock::TICKS_PER_SECOND));
    // NaN fails both range tests below and would reach the cast, which is undefined for it. The
    // limits lie just under 2^63, about 9.223e18, so whatever passes them fits.
    if (std::isnan(ticks)) return 0;
    if (ticks >= 9.2e18) return INT64_MAX_VALUE;
    if (ticks <= -9.2e18) return INT64_MIN_VALUE;
    return static_cast<std::int64_t>(ticks);
}

float TimerToFloat(double aValue)
{
    // Narrowing a finite double beyond the float range is undefined, so it becomes infinity here.
    // SecondsToTicks turns that into the largest tick count.
    if (std::isfinite(aValue) && std::fabs(aValue) > std::numeric_limits<float>::max())
        return aValue > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(aValue);
}

// The double nearest the float's shortest text, so 0.1f is written as 0.1 and not as 0.10000000149011612.
double ShortestDouble(float aValue)
{
    if (!std::isfinite(aValue)) return static_cast<double>(aValue);
    const std::string text = ToText(aValue);
    double out = static_cast<double>(aValue);
    // If the text does not parse, out keeps the plain conversion set above.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::int64_t ReadTicks(const Json& aValue)
{
    // Must come before the signed test: the parser stores non-negative integers as unsigned, and
    // is_number_integer is true for those as well. Values above the signed range are capped.
    if (aValue.is_number_unsigned()) {
        const auto u = aValue.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX_VALUE) ? INT64_MAX_VALUE : static_cast<std::int64_t>(u);
    }
    if (aValue.is_number_integer()) return aValue.get<std::int64_t>();
    if (aValue.is_number_float()) {
        const double d = aValue.get<double>();
        // Written as a negation so that NaN is refused too. Accepted fractions are cut towards
        // zero.
        if (!(std::fabs(d) < 9.2e18)) return 0;
        return static_cast<std::int64_t>(d);
    }
    return 0;
}

} // namespace

// With 10,000,000 ticks to the second, a 30 second timer is due 300,000,000 ticks after its start.
// Update counts that exact tick as due.
std::int64_t SaveableTimerCore::Timer::FireTime() const { return SaturatingAdd(startTime, SecondsToTicks(duration)); }

float SaveableTimerCore::Timer::Elapsed(std::int64_t aNow) const
{
    // The subtraction is done in integers first: present-day tick counts, around 6.4e17, are above
    // 2^53, so a double cannot hold each one exactly.
    return static_cast<float>(static_cast<double>(SaturatingSub(aNow, startTime)) /
                              static_cast<double>(WallClock::TICKS_PER_SECOND));
}

// Goes negative when a timer is seen late: 30 seconds long and seen after 31 gives -1. Update
// passes that value to OnUpdate before completing the timer.
float SaveableTimerCore::Timer::Remaining(std::int64_t aNow) const { return duration - Elapsed(aNow); }

std::string SaveableTimerCore::ToJson(const ActiveTimers& aTimers)
{
    Json list = Json::array();
    for (const Timer& t : aTimers.timers) {
        Json item = Json::object();
        item["isActive"] = t.isActive;
        item["name"] = t.name;
        item["startTime"] = t.startTime;
        item["duration"] = ShortestDouble(t.duration);
        item["isLooped"] = t.isLooped;
        list.push_back(std::move(item));
    }
    Json root = Json::object();
    root["timers"] = std::move(list);
    // The replace handler puts a substitute character for invalid UTF-8 in a name; the default
    // handler would throw and the list would not be saved.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveableTimerCore::ActiveTimers> SaveableTimerCore::FromJson(std::string_view aText)
{
    // With exceptions off, bad text gives a discarded value instead of a throw. A valid object
    // without a "timers" array is different: it counts as an empty list.
    const Json root = Json::parse(aText.begin(), aText.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    ActiveTimers out;
    const auto list = root.find("timers");
    if (list == root.end() || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        Timer t;
        if (auto it = item.find("isActive"); it != item.end() && it->is_boolean()) t.isActive = it->get<bool>();
        if (auto it = item.find("name"); it != item.end() && it->is_string()) t.name = it->get<std::string>();
        if (auto it = item.find("startTime"); it != item.end()) t.startTime = ReadTicks(*it);
        if (auto it = item.find("duration"); it != item.end() && it->is_number()) t.duration = TimerToFloat(it->get<double>());
        if (auto it = item.find("isLooped"); it != item.end() && it->is_boolean()) t.isLooped = it->get<bool>();
        out.timers.push_back(std::move(t));
    }
    return out;
}

void SaveableTimerCore::LoadTimers()
{
    _activeTimers = FromJson(PrefsHelper::GetString(TIMERS_PREF_NAME, "")).value_or(ActiveTimers{});
    _needCleanUp = false;
}

void SaveableTimerCore::SaveTimers()
{
    // Cleared first, so a direct save also settles a request waiting for the end of the walk.
    _savePending = false;
    PrefsHelper::Save(TIMERS_PREF_NAME, ToJson(_activeTimers));
}

void SaveableTimerCore::RequestSave()
{
    // Every completion of a walk used to write and commit the whole list; one frame's changes go together.
    if (_updating) _savePending = true;
    else SaveTimers();
}

bool SaveableTimerCore::IsActiveTimer(std::string_view aTimerName) const
{
    return std::any_of(_activeTimers.timers.begin(), _activeTimers.timers.end(),
                       [&](const Timer& t) { return t.name == aTimerName; });
}

void SaveableTimerCore::StartTimer(std::string_view aTimerName, float aDuration, bool aIsLooped)
{
    // The old entry is only marked, and the new one is appended. Positions in the list therefore
    // hold when a callback restarts a timer during the walk.
    StopTimer(aTimerName);
    Timer t;
    t.isActive = true;
    t.name = std::string(aTimerName);
    t.startTime = WallClock::NowTicks();
    t.duration = aDuration;
    t.isLooped = aIsLooped;
    _activeTimers.timers.push_back(std::move(t));
    // Names are not taken out again, so a timer started once in this run passes later calls of
    // DropUnowned whatever the owner check says.
    _startedThisRun.insert(std::string(aTimerName));
    RequestSave();
}

void SaveableTimerCore::StopTimer(std::string_view aTimerName)
{
    for (Timer& t : _activeTimers.timers)
        if (t.name == aTimerName) t.isActive = false;
    _needCleanUp = true;
}

void SaveableTimerCore::Update()
{
    if (_activeTimers.timers.empty()) return;
    struct Walk {
        SaveableTimerCore& core;
        explicit Walk(SaveableTimerCore& aCore) : core(aCore) { core._updating = true; }
        // Also when a callback throws: the engine carries on with the frame, and so must saving.
        ~Walk()
        {
            // Runs on leaving Update, after the clean-up has made its own request, so one write
            // covers the walk and the removals.
            core._updating = false;
            if (core._savePending) core.SaveTimers();
        }
    } walk(*this);
    // One clock reading serves the whole walk, so the time remaining, the due test and the period
    // count agree.
    const std::int64_t now = WallClock::NowTicks();
    // Timers added by a callback during the walk wait for the next frame.
    const std::size_t count = _activeTimers.timers.size();
    // The size is tested again because a callback that calls DropUnowned or LoadTimers can shorten
    // the list. The checks after the callbacks are there for the same reason.
    for (std::size_t i = 0; i < count && i < _activeTimers.timers.size(); ++i) {
        // A clock set back would hold the timer until the clock caught up again: wait a full period from now.
        if (_activeTimers.timers[i].startTime > now) {
            _activeTimers.timers[i].startTime = now;
            _savePending = true;
        }
        // Copies: a callback may add timers and move the list.
        const std::string name = _activeTimers.timers[i].name;
        OnUpdate.Invoke(name, _activeTimers.timers[i].Remaining(now));
        if (i >= _activeTimers.timers.size()) break;
        if (now < _activeTimers.timers[i].FireTime()) continue;
        Complete(i, now);
    }
    // Erasing waits until the loop is done, since it shifts positions. Stopping an unknown name
    // sets the flag too, but then nothing is removed and no save is requested.
    if (_needCleanUp) {
        _needCleanUp = false;
        auto& timers = _activeTimers.timers;
        const std::size_t before = timers.size();
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const Timer& t) { return !t.isActive; }),
                     timers.end());
        if (timers.size() != before) _savePending = true;
    }
}

std::size_t SaveableTimerCore::DropUnowned(const std::function<bool(std::string_view)>& aIsOwned)
{
    auto& timers = _activeTimers.timers;
    const std::size_t before = timers.size();
    // The owner check runs while the list is being compacted, so it must not start timers or
    // otherwise change the list.
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return !_startedThisRun.count(t.name) && !aIsOwned(t.name); }),
                 timers.end());
    const std::size_t dropped = before - timers.size();
    if (dropped > 0) RequestSave();
    return dropped;
}

// Reports each period that has passed, then moves the start on by that many whole periods, not to
// now, so the rest is kept. A looped 10 second timer seen after 35 seconds completes 3 times, its
// start moves 30 seconds, and 5 seconds of the next period remain.
void SaveableTimerCore::Complete(std::size_t aIndex, std::int64_t aNow)
{
    const Timer timer = _activeTimers.timers[aIndex];
    // A one-shot timer completes once however late it is seen; so does a timer without a positive
    // duration, whose periods cannot be counted.
    const bool countsPeriods = timer.isLooped && timer.duration > 0.0f;
    std::int64_t periods = 1;
    if (countsPeriods) {
        // A tiny duration can make this quotient huge or infinite. It is compared with the cap as
        // a double, so the cast sees nothing above 10000. A backlog of 25000 periods is worked off
        // as 10000, 10000 and 5000 over three walks.
        const double n = std::floor(static_cast<double>(timer.Elapsed(aNow)) / static_cast<double>(timer.duration));
        // Due by the clock but a hair short in float seconds still counts as one period.
        periods = n < 1.0 ? 1 : (n > static_cast<double>(MAX_COMPLETIONS_PER_FRAME) ? MAX_COMPLETIONS_PER_FRAME
                                                                                       : static_cast<std::int64_t>(n));
    }
    for (std::int64_t k = 0; k < periods; ++k) OnComplete.Invoke(timer.name);
    if (!countsPeriods) {
        StopTimer(timer.name);
        return;
    }
    if (aIndex >= _activeTimers.timers.size()) return;
    Timer& kept = _activeTimers.timers[aIndex];
    kept.startTime = SaturatingAdd(kept.startTime,
                                   SecondsToTicks(static_cast<double>(periods) * static_cast<double>(timer.duration)));
    RequestSave();
}
