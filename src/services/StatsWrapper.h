#pragma once
// The game's analytics facade: gameplay reports named events with string parameters through static calls, and
// the facade fans each report out to every registered adapter. Until every adapter is ready, reports queue up
// and are replayed in call order. The scene component only drives start-up.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "services/IAdapter.h"
#include "platform/Text.h"

class StatsSettings;

enum class TrackId { game_started = 0, level_start = 1, level_finish = 2, level_failed = 3, weapon_open = 4 };

std::string_view EnumName(TrackId aId);

class StatsWrapper final : public Component {
public:
    static constexpr std::string_view SENDER = "[StatsWrapper]";
    static constexpr std::string_view SETTINGS_PATH = "Vendrel/StatsSettings";

    struct PendingItem {
        std::string id;
        std::optional<StatsProperties> properties;
    };

    OwnedEvent<StatsWrapper> EventReady;

    void Awake() override;
    void OnDestroy() override;

    static StatsWrapper* Current();
    static bool IsReady();
    static std::string_view Version() { return "2.0"; }
    static const StatsSettings* Settings();
    static IAdapter* GetAdapter(AdapterId aAdapterId);

    template <class T>
    static void Track(T aId)
    {
        TrackEvent(EnumName(aId));
    }
    template <class T, class V>
    static void Track(T aId, std::string_view aName, const V& aValue)
    {
        TrackEvent(EnumName(aId), aName, ToText(aValue));
    }
    template <class T>
    static void Track(T aId, const StatsProperties& aProperties)
    {
        TrackEvent(EnumName(aId), aProperties);
    }

    template <class T>
    static void Pending(T aId)
    {
        PendingEvent(EnumName(aId));
    }
    template <class T, class V>
    static void Pending(T aId, std::string_view aName, const V& aValue)
    {
        PendingEvent(EnumName(aId), aName, ToText(aValue));
    }
    template <class T>
    static void Pending(T aId, const StatsProperties& aProperties)
    {
        PendingEvent(EnumName(aId), aProperties);
    }

    // The same reports by event name, for ids that are not enumerations.
    static void TrackEvent(std::string_view aEvent);
    static void TrackEvent(std::string_view aEvent, std::string_view aName, std::string_view aValue);
    static void TrackEvent(std::string_view aEvent, const StatsProperties& aProperties);
    static void PendingEvent(std::string_view aEvent);
    static void PendingEvent(std::string_view aEvent, std::string_view aName, std::string_view aValue);
    static void PendingEvent(std::string_view aEvent, const StatsProperties& aProperties);

    static void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency);
    static void SetUserProperty(std::string_view aKey, std::string_view aValue);

    // Start-up registers the game's adapter this way; an adapter registered earlier joins the readiness wait.
    static void RegisterAdapter(std::unique_ptr<IAdapter> aAdapter);
    static const std::vector<PendingItem>& PendingList();

private:
    static Routine WaitForInitialization();
    static void ApplyPending();
};
