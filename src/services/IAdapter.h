#pragma once
// What an analytics adapter may offer the analytics facade; an adapter is registered under every interface it
// implements.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class AdapterId { Undefined = 0, Amplitude = 1, Facebook = 2, Firebase = 3, GameAnalytics = 4, AppMetrica = 5 };

std::string_view EnumName(AdapterId aId);

using StatsProperty = std::pair<std::string, std::string>;
using StatsProperties = std::vector<StatsProperty>;

class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual AdapterId Id() const = 0;
    virtual bool IsReady() const = 0;
    virtual std::int64_t SessionId() = 0;
    virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

// Event names arrive already resolved from the caller's enumeration value.
class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Track(std::string_view aEvent) = 0;
    virtual void Track(std::string_view aEvent, std::string_view aName, std::string_view aValue) = 0;
    virtual void Track(std::string_view aEvent, const StatsProperties& aProperties) = 0;
};

class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) = 0;
};

class IUserProperty {
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(std::string_view aKey, std::string_view aValue) = 0;
};
