/*
 * Turns analytics events into lines of a local file. The Track overloads let events through only
 * after Initialize, dropping earlier ones rather than queuing them, and all end in Report, which
 * builds the JSON and appends it. The directory and the warning flag live in the Context, apart
 * from any adapter, while readiness belongs to each object.
 */
#include "services/AppMetricaAdapter.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ADebug.h"
#include "platform/Context.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

namespace {

struct AppMetricaState {
    std::string dataDirectory;
    bool warned = false;
};

// Seconds since 1970 on the game's wall clock (injectable, so tests and the --wall-clock hook control it).
double WallClockSeconds()
{
    // The epoch is taken off before the cast, because a double can't hold a very large tick count
    // exactly.
    return static_cast<double>(WallClock::NowTicks() - WallClock::UNIX_EPOCH_TICKS) /
           static_cast<double>(WallClock::TICKS_PER_SECOND);
}

} // namespace

std::int64_t AppMetricaAdapter::SessionId() { return Random::Range(1000, 9999); }

void AppMetricaAdapter::Track(std::string_view aEvent)
{
    if (_isReady) Report(aEvent, nullptr);
}

void AppMetricaAdapter::Track(std::string_view aEvent, std::string_view aName, std::string_view aValue)
{
    if (!_isReady) return;
    const StatsProperties single{{std::string(aName), std::string(aValue)}};
    Report(aEvent, &single);
}

void AppMetricaAdapter::Track(std::string_view aEvent, const StatsProperties& aProperties)
{
    if (_isReady) Report(aEvent, &aProperties);
}

void AppMetricaAdapter::SetDataDirectory(std::string aDirectory)
{
    auto& s = Context::Get<AppMetricaState>();
    s.dataDirectory = std::move(aDirectory);
    // A new directory earns its own warning if writing fails there.
    s.warned = false;
}

std::string AppMetricaAdapter::FilePath()
{
    const auto& dir = Context::Get<AppMetricaState>().dataDirectory;
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / FILE_NAME).string();
}

void AppMetricaAdapter::Report(std::string_view aEvent, const StatsProperties* aProperties)
{
    const std::string path = FilePath();
    if (path.empty()) return;
    // Ordered, so parameters keep the order the game passed them in.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    if (aProperties) {
        // A repeated name keeps its first position and takes the last value: a=1, b=2, a=3 gives
        // a=3, b=2.
        for (const auto& [name, value] : *aProperties) params[name] = value;
    }
    nlohmann::ordered_json line;
    line["event"] = std::string(aEvent);
    line["params"] = std::move(params);
    line["t"] = WallClockSeconds();
    // Replace rather than throw on text that is not UTF-8: a report is never worth a crash.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // Opened for each report and closed on return; binary mode keeps the line end a bare newline
    // on Windows too.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    // Tested after the write, so a failed open and a failed write share one warning.
    if (!out) {
        auto& s = Context::Get<AppMetricaState>();
        if (!s.warned) {
            s.warned = true;
            ADebug::Warning("Can't write analytics to " + path, "[AppMetricaAdapter]");
        }
    }
}
