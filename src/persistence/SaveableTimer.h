#pragma once
// The scene's wall-clock timer service: named countdowns that keep running while the app is closed.
// Class-wide operations reach the one instance; call them after it was created (check Initialized()).
// On the first frame, saved timers that no one owns (see SetOwnerCheck) are dropped: a record left by a
// container long sold, or forged, would otherwise run and be saved for ever.
#include <functional>
#include <string>
#include <string_view>

#include "persistence/SaveableTimerCore.h"
#include "platform/Component.h"
#include "platform/Event.h"

class SaveableTimer final : public Component {
public:
    static constexpr const char* TIMERS_PREF_NAME = SaveableTimerCore::TIMERS_PREF_NAME;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Says whether a timer name belongs to something in the game (a container on the board, a consumable).
    // Without one, nothing is dropped.
    static void SetOwnerCheck(std::function<bool(std::string_view)> aIsOwned);

    static bool Initialized();
    static void Init();
    static bool IsActiveTimer(std::string_view aTimerName);
    static void StartTimer(std::string_view aTimerName, float aDuration, bool aIsLooped);
    static void StopTimer(std::string_view aTimerName);
    static SaveableTimer* instance();

    // Name of the completed timer; name and seconds remaining.
    static Event<const std::string&>& OnComplete();
    static Event<const std::string&, float>& OnUpdate();

    const SaveableTimerCore& core() const { return _core; }

private:
    static void InitTimerManager();
    SaveableTimerCore _core;
    bool _ownersChecked = false;
    // The core's events, passed on to the static ones.
    Subscription _subCoreComplete;
    Subscription _subCoreUpdate;
};
