#pragma once
// Named countdown timers that survive restarts: each keeps its start as a local wall-clock time, so time
// runs on while the app is closed. The list is saved as JSON under "timers" in the hashed store. This is
// the logic behind the scene's timer service; call Update once per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"

class SaveableTimerCore {
public:
    static constexpr const char* TIMERS_PREF_NAME = "timers";
    // A looped timer that missed more periods than this catches up over the following frames.
    static constexpr std::int64_t MAX_COMPLETIONS_PER_FRAME = 10000;

    struct Timer {
        bool isActive = false;
        std::string name;
        // Local wall-clock ticks (100 ns since 0001-01-01) of the start.
        std::int64_t startTime = 0;
        float duration = 0.0f;
        bool isLooped = false;

        std::int64_t FireTime() const;
        float Elapsed(std::int64_t aNow) const;
        float Remaining(std::int64_t aNow) const;
        bool operator==(const Timer&) const = default;
    };

    struct ActiveTimers {
        std::vector<Timer> timers;
    };

    static std::string ToJson(const ActiveTimers& aTimers);
    // Nothing for empty or unreadable text; fields that are missing or of the wrong type take their defaults.
    static std::optional<ActiveTimers> FromJson(std::string_view aText);

    // Reads the saved list (an empty one when there is none or it does not verify).
    void LoadTimers();
    void SaveTimers();

    // True for any timer of this name, stopped or not, until the end-of-frame clean-up.
    bool IsActiveTimer(std::string_view aTimerName) const;
    // Replaces a timer of the same name with one starting now, and saves (during Update: at its end).
    void StartTimer(std::string_view aTimerName, float aDuration, bool aIsLooped);
    // Marks every timer of this name stopped; they are removed (and the list saved) at the frame's end.
    void StopTimer(std::string_view aTimerName);
    // Walks the timers once; whatever changed is saved once, at the end. A timer whose start lies ahead of
    // the clock (the clock was set back) starts its wait again from now.
    void Update();
    // Removes the timers read from the save that no one owns: neither started since (by name) nor accepted
    // by aIsOwned. Saves when any went; returns how many.
    std::size_t DropUnowned(const std::function<bool(std::string_view)>& aIsOwned);

    const ActiveTimers& Timers() const { return _activeTimers; }

    OwnedEvent<SaveableTimerCore, const std::string&> OnComplete;
    // Name and seconds remaining, every frame for every timer.
    OwnedEvent<SaveableTimerCore, const std::string&, float> OnUpdate;

private:
    void Complete(std::size_t aIndex, std::int64_t aNow);
    // Saves now, or at the end of the walk when one is under way.
    void RequestSave();

    ActiveTimers _activeTimers;
    std::set<std::string, std::less<>> _startedThisRun;
    bool _needCleanUp = false;
    bool _updating = false;
    bool _savePending = false;
};
