/*
 * The static calls share one state object held in Context, so game code can report without having
 * the component at hand. TrackEvent stores an event in the pending list until isReady is set and
 * afterwards passes it to the trackers one by one. Awake registers the built-in adapter, starts
 * the readiness routine and then initialises the adapters. The routine sets the flag, replays the
 * list through TrackEvent and raises EventReady, in that order. Spent and SetUserProperty do not
 * use the queue.
 */
#include "services/StatsWrapper.h"

#include <exception>

#include "core/ADebug.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Ref.h"
#include "services/AppMetricaAdapter.h"
#include "services/StatsSettings.h"

namespace {

// The adapters vector owns the objects. The three lists after it hold plain pointers to the same
// objects, grouped by the interfaces they implement, so an adapter may not be removed while one of
// those lists still points to it.
struct StatsWrapperState {
    Ref<StatsWrapper> current;
    const StatsSettings* settings = nullptr;
    bool isReady = false;
    std::vector<std::unique_ptr<IAdapter>> adapters;
    std::vector<ITracker*> trackers;
    std::vector<ICurrencyTracker*> currencyTrackers;
    std::vector<IUserProperty*> userProperties;
    std::vector<StatsWrapper::PendingItem> pendingList;
};

StatsWrapperState& GetStatsWrapperState() { return Context::Get<StatsWrapperState>(); }

// An adapter's failure is its own: the reporting game code carries on.
template <class F>
void Guarded(std::string_view aWhat, F&& aCall)
{
    // Callers wrap one adapter call at a time, so a loop goes on to the next adapter after a
    // failure. The second handler takes exceptions not derived from std::exception, which offer no
    // text to log.
    try {
        aCall();
    } catch (const std::exception& e) {
        ADebug::Error(Format("{0} failed: {1}", aWhat, e.what()), StatsWrapper::SENDER);
    } catch (...) {
        ADebug::Error(Format("{0} failed.", aWhat), StatsWrapper::SENDER);
    }
}

// The pairs level=3 and weapon=bow give "level=3,weapon=bow". Commas and equals signs inside a
// value are not escaped, so the result is for reading, not for parsing back.
std::string JoinPairs(const StatsProperties& aProperties)
{
    std::string out;
    for (std::size_t i = 0; i < aProperties.size(); ++i) {
        if (i > 0) out += ",";
        out += aProperties[i].first;
        out += "=";
        out += aProperties[i].second;
    }
    return out;
}

} // namespace

// These texts are the event names the adapters receive, so changing one changes what is reported.
std::string_view EnumName(TrackId aId)
{
    switch (aId) {
    case TrackId::game_started: return "game_started";
    case TrackId::level_start: return "level_start";
    case TrackId::level_finish: return "level_finish";
    case TrackId::level_failed: return "level_failed";
    case TrackId::weapon_open: return "weapon_open";
    }
    return "Undefined";
}

std::string_view EnumName(AdapterId aId)
{
    switch (aId) {
    case AdapterId::Undefined: return "Undefined";
    case AdapterId::Amplitude: return "Amplitude";
    case AdapterId::Facebook: return "Facebook";
    case AdapterId::Firebase: return "Firebase";
    case AdapterId::GameAnalytics: return "GameAnalytics";
    case AdapterId::AppMetrica: return "AppMetrica";
    }
    return "Undefined";
}

void StatsWrapper::Awake()
{
    GetStatsWrapperState().current = this;
    // Has to come before the routine starts, because the routine counts the adapters in its first
    // step.
    RegisterAdapter(std::make_unique<AppMetricaAdapter>());
    // The routine's first step runs before the adapters initialise, so readiness comes a frame later at the
    // earliest.
    StartRoutine(WaitForInitialization());
    // Size and entry are read again on each turn, so an Initialize that registers another adapter
    // does not upset the loop, and the newcomer gets initialised too.
    for (std::size_t i = 0; i < GetStatsWrapperState().adapters.size(); ++i) {
        IAdapter* adapter = GetStatsWrapperState().adapters[i].get();
        Guarded("Initialize", [&] { adapter->Initialize(); });
    }
}

void StatsWrapper::OnDestroy()
{
    // Clears the reference only if it still names this component; a newer one that has taken over
    // in Awake stays current. The plain pointer comparison has to work while this object is being
    // destroyed.
    if (GetStatsWrapperState().current.GetEvenIfDestroyed() == this) GetStatsWrapperState().current.Reset();
}

StatsWrapper* StatsWrapper::Current() { return GetStatsWrapperState().current.Get(); }

bool StatsWrapper::IsReady() { return GetStatsWrapperState().isReady; }

const StatsSettings* StatsWrapper::Settings()
{
    auto& s = GetStatsWrapperState();
    // A found asset is kept for later calls. After an exception, or an asset of another type for
    // which the cast gives null, the next call looks again.
    if (!s.settings) {
        try {
            s.settings = dynamic_cast<const StatsSettings*>(AssetRegistry::FindByPath(SETTINGS_PATH));
        } catch (const std::exception& e) {
            ADebug::Error(Format("Error getting Settings: {0}", e.what()), SENDER);
        }
    }
    ADebug::Assert(s.settings == nullptr, "Can't load StatsSettings!", SENDER);
    return s.settings;
}

IAdapter* StatsWrapper::GetAdapter(AdapterId aAdapterId)
{
    // If two adapters share an id, the one registered first is returned. The state keeps
    // ownership.
    for (const auto& a : GetStatsWrapperState().adapters)
        if (a->Id() == aAdapterId) return a.get();
    return nullptr;
}

void StatsWrapper::RegisterAdapter(std::unique_ptr<IAdapter> aAdapter)
{
    if (!aAdapter) return;
    auto& s = GetStatsWrapperState();
    // Taken before the move, which leaves aAdapter empty.
    IAdapter* adapter = aAdapter.get();
    s.adapters.push_back(std::move(aAdapter));
    // One adapter may land in several lists or in none, depending on its interfaces. Initialize is
    // not called here; that is left to the loop in Awake.
    if (auto* t = dynamic_cast<ITracker*>(adapter)) s.trackers.push_back(t);
    if (auto* c = dynamic_cast<ICurrencyTracker*>(adapter)) s.currencyTrackers.push_back(c);
    if (auto* u = dynamic_cast<IUserProperty*>(adapter)) s.userProperties.push_back(u);
}

const std::vector<StatsWrapper::PendingItem>& StatsWrapper::PendingList() { return GetStatsWrapperState().pendingList; }

Routine StatsWrapper::WaitForInitialization()
{
    // Adapters registered after this point are not waited for. Entries are fetched by index after
    // each pause because a registration may have moved the vector's storage. Waiting in turn is
    // enough: if the first is ready at frame 5 and the second at frame 2, the loop leaves the
    // first at frame 5 and passes the second at once.
    const std::size_t count = GetStatsWrapperState().adapters.size();
    for (std::size_t i = 0; i < count; ++i) {
        while (!GetStatsWrapperState().adapters[i]->IsReady()) co_yield WaitNextFrame{};
    }
    // Set before the replay, or TrackEvent would put each replayed event back in the queue.
    // EventReady comes last, so what its listeners report follows the older events.
    GetStatsWrapperState().isReady = true;
    ApplyPending();
    if (StatsWrapper* current = Current()) current->EventReady.Invoke();
}

void StatsWrapper::ApplyPending()
{
    auto& s = GetStatsWrapperState();
    if (!s.isReady || s.pendingList.empty()) return;
    // Moved out first, so an event queued during the replay goes into the state's list and not
    // into the one being walked.
    const std::vector<PendingItem> items = std::move(s.pendingList);
    s.pendingList.clear();
    for (const auto& item : items) {
        if (item.properties)
            TrackEvent(item.id, *item.properties);
        else
            TrackEvent(item.id);
    }
}

void StatsWrapper::TrackEvent(std::string_view aEvent)
{
    if (!IsReady()) {
        PendingEvent(aEvent);
        return;
    }
    // Loops over a copy, as a tracker that registers another adapter during the call would
    // otherwise invalidate the iteration.
    const std::vector<ITracker*> trackers = GetStatsWrapperState().trackers;
    for (ITracker* t : trackers) Guarded("Track", [&] { t->Track(aEvent); });
    ADebug::Verbose("Sent <b>" + std::string(aEvent) + "</b>.", SENDER);
}

void StatsWrapper::TrackEvent(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    if (!IsReady()) {
        PendingEvent(aEvent, aName, aValue);
        return;
    }
    const std::vector<ITracker*> trackers = GetStatsWrapperState().trackers;
    for (ITracker* t : trackers) Guarded("Track", [&] { t->Track(aEvent, aName, aValue); });
    ADebug::Verbose(Format("Sent <b>{0}</b> ({1}={2})", aEvent, aName, aValue), SENDER);
}

void StatsWrapper::TrackEvent(std::string_view aEvent, const StatsProperties& aProperties)
{
    if (!IsReady()) {
        PendingEvent(aEvent, aProperties);
        return;
    }
    const std::vector<ITracker*> trackers = GetStatsWrapperState().trackers;
    for (ITracker* t : trackers) Guarded("Track", [&] { t->Track(aEvent, aProperties); });
    // Joining every pair costs more than the other forms, so it is only built when it will be shown.
    if (ADebug::GetVerbosity() == Verbosity::Verbose)
        ADebug::Verbose("Sent <b>" + std::string(aEvent) + "</b> (" + JoinPairs(aProperties) + ")", SENDER);
}

void StatsWrapper::PendingEvent(std::string_view aEvent)
{
    // The queue outlives the call, so the text behind the views is copied into strings.
    GetStatsWrapperState().pendingList.push_back({std::string(aEvent), std::nullopt});
}

void StatsWrapper::PendingEvent(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    // Stored as a list with one pair, so on replay the trackers get it through their property-list
    // overload and not the name and value one.
    GetStatsWrapperState().pendingList.push_back({std::string(aEvent), StatsProperties{{std::string(aName), std::string(aValue)}}});
}

void StatsWrapper::PendingEvent(std::string_view aEvent, const StatsProperties& aProperties)
{
    GetStatsWrapperState().pendingList.push_back({std::string(aEvent), aProperties});
}

void StatsWrapper::Spent(std::string_view aItemName, int aCost, std::string_view aCurrency)
{
    // There is no readiness check here, so currency trackers get the report at once, even while
    // events are still being queued.
    const std::vector<ICurrencyTracker*> trackers = GetStatsWrapperState().currencyTrackers;
    for (ICurrencyTracker* t : trackers) Guarded("Spent", [&] { t->Spent(aItemName, aCost, aCurrency); });
    ADebug::Verbose(Format("Spent: {0} ({1}) on <b>{2}</b>.", aCost, aCurrency, aItemName), SENDER);
}

void StatsWrapper::SetUserProperty(std::string_view aKey, std::string_view aValue)
{
    // Also sent at once, so a property set during start-up reaches the adapters before the events
    // still waiting in the queue.
    const std::vector<IUserProperty*> adapters = GetStatsWrapperState().userProperties;
    for (IUserProperty* u : adapters) Guarded("SetUserProperty", [&] { u->SetUserProperty(aKey, aValue); });
    ADebug::Verbose("SetUserProperty: `" + std::string(aKey) + "`=`" + std::string(aValue) + "`", SENDER);
}
