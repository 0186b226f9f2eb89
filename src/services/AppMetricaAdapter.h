#pragma once
// The game's one analytics adapter. It stands in for the analytics service's client: every report becomes one
// JSON line {"event", "params", "t"} appended to analytics.jsonl in the data directory.
#include <string>
#include <string_view>

#include "services/IAdapter.h"

class AppMetricaAdapter final : public IAdapter, public ITracker {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";

    AdapterId Id() const override { return AdapterId::AppMetrica; }
    bool IsReady() const override { return _isReady; }
    // A fresh draw on every read, as the service's client would hand out.
    std::int64_t SessionId() override;
    std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override { _isReady = true; }

    void Track(std::string_view aEvent) override;
    void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) override;
    void Track(std::string_view aEvent, const StatsProperties& aProperties) override;

    // Where the report file goes; empty means nothing is written.
    static void SetDataDirectory(std::string aDirectory);
    static std::string FilePath();

private:
    static void Report(std::string_view aEvent, const StatsProperties* aProperties);

    bool _isReady = false;
};
