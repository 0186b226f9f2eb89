/*
 * Answers look-ups by name from the table of the registered instance, with debug keys laid over
 * its default values. EnumName turns an id into a name, LookUp finds the entry, and the split and
 * integer accessors build on GetConfigByName. GetDecisionByName applies the same override to pick
 * a branch of an A/B test. The instance reference and the debug keys live in the Context, so keys
 * can be set before an instance exists and stay when it is replaced.
 */
#include "services/RemoteConfig.h"

#include <cstdint>
#include <exception>
#include <map>

#include "core/ADebug.h"
#include "platform/Context.h"
#include "platform/Text.h"

namespace {

struct RemoteConfigState {
    Ref<RemoteConfig> current;
    std::map<std::string, std::string, std::less<>> debugKeys;
};

RemoteConfigState& GetRemoteConfigState() { return Context::Get<RemoteConfigState>(); }

std::string_view KindName(RemoteConfig::Kind aKind) { return aKind == RemoteConfig::Kind::Config ? "Config" : "ABTest"; }

// An override set to empty text is still an override; null alone means that none was set. The
// pointer refers into the map, and callers copy from it at once.
const std::string* DebugKey(std::string_view aName)
{
    const auto& keys = GetRemoteConfigState().debugKeys;
    auto it = keys.find(aName);
    return it == keys.end() ? nullptr : &it->second;
}

// Keeps empty parts and returns at least one: 3,,5 gives 3, an empty part and 5, and empty text
// gives a single empty part.
std::vector<std::string> Split(std::string_view aText, char aSeparator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = aText.find(aSeparator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(aText.substr(start));
            return parts;
        }
        parts.emplace_back(aText.substr(start, at - start));
        start = at + 1;
    }
}

bool IsSpace(char aC) { return aC == ' ' || aC == '\t' || aC == '\n' || aC == '\r' || aC == '\v' || aC == '\f'; }

// The entry by name, or nothing (a missing entry is reported here).
std::optional<RemoteConfig::ConfigItem> LookUp(std::string_view aName)
{
    RemoteConfig* current = RemoteConfig::Current();
    if (!current) return std::nullopt;
    // The first entry with the name wins, and it is handed back as a copy, so later changes to the
    // table don't reach the caller.
    for (const auto& item : current->configs)
        if (item.name == aName) return item;
    ADebug::Error(Format("Can't find `{0}` test! ({1})", aName, -1), RemoteConfig::SENDER);
    return std::nullopt;
}

} // namespace

// These texts are the look-up keys, so each must equal the name written in the configuration table
// exactly, including case.
std::string_view EnumName(ConfigId aId)
{
    switch (aId) {
    case ConfigId::InterDebrief: return "InterDebrief";
    case ConfigId::InterSetup: return "InterSetup";
    case ConfigId::InterFromLvl: return "InterFromLvl";
    }
    return "";
}

std::string_view EnumName(AbTestId aId)
{
    switch (aId) {
    case AbTestId::None: return "None";
    case AbTestId::InterShow: return "InterShow";
    case AbTestId::BannerShow: return "BannerShow";
    }
    return "";
}

void RemoteConfig::Awake()
{
    GetRemoteConfigState().current = this;
    ADebug::Verbose("Initialized.", SENDER);
}

RemoteConfig* RemoteConfig::Current()
{
    RemoteConfig* current = GetRemoteConfigState().current.Get();
    ADebug::Assert(current == nullptr, "Not initialized yet!", SENDER);
    return current;
}

// Goes through Current, so asking while no instance is registered also trips its assertion.
bool RemoteConfig::IsInitialized() { return Current() != nullptr; }

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback)
{
    if (RemoteConfig* current = Current()) current->_configUpdateCallback = std::move(aCallback);
}

void RemoteConfig::RemoteConfigUpdatedHandler()
{
    ADebug::Verbose("Got configuration from GA.", SENDER);
    // Whoever delivers the update must not be thrown back at by a listener.
    try {
        // If this throws, the stored callback is not taken out and waits for the next update.
        EventConfigUpdate.Invoke();
        // Taken out before the call, so a callback may store the next one.
        auto callback = std::exchange(_configUpdateCallback, nullptr);
        if (callback) callback();
    } catch (const std::exception& e) {
        ADebug::Error(Format("Config update listener failed: {0}", e.what()), SENDER);
    } catch (...) {
        ADebug::Error("Config update listener failed.", SENDER);
    }
}

void RemoteConfig::SetDebugKeyByName(std::string_view aName, std::string_view aValue)
{
    GetRemoteConfigState().debugKeys.insert_or_assign(std::string(aName), std::string(aValue));
    ADebug::Verbose(Format("Set debug key `{0}` for `{1}` test.", aValue, aName), SENDER);
}

std::optional<std::string> RemoteConfig::GetKeyByName(std::string_view aName)
{
    // Looked up before the debug key is tried, so a name absent from the table is reported even
    // when an override answers.
    const auto item = LookUp(aName);
    if (const std::string* key = DebugKey(aName)) return *key;
    if (item) return item->defaultValue;
    return std::nullopt;
}

std::optional<std::string> RemoteConfig::GetConfigByName(std::string_view aName)
{
    const auto item = LookUp(aName);
    // A missing entry counts as an A/B test, so it draws the warning too; the warning doesn't hold
    // back the value.
    const Kind kind = item ? item->kind : Kind::ABTest;
    if (kind != Kind::Config)
        ADebug::Warning(Format("Requesting `{0}` as config value but it's a `{1}` value.", aName, KindName(kind)),
                        SENDER);
    if (const std::string* key = DebugKey(aName)) return *key;
    if (item) return item->defaultValue;
    return std::nullopt;
}

void RemoteConfig::GetConfigByName(std::string_view aName, char aSeparator, std::vector<std::string>& aResult)
{
    // A missing value splits like an empty one instead of failing.
    const std::string value = GetConfigByName(aName).value_or(std::string());
    std::vector<std::string> parts = Split(value, aSeparator);
    // The caller's size decides: 10,20 read into three slots changes nothing. An empty result
    // vector can't match, since Split returns at least one part.
    if (parts.size() != aResult.size()) {
        ADebug::Warning("Length of config values is not equals to server version! (value=" + value + ")", SENDER);
        return;
    }
    aResult = std::move(parts);
}

int RemoteConfig::GetConfigAsIntByName(std::string_view aName)
{
    const auto value = GetConfigByName(aName);
    int result = -1;
    if (!value || !TryParseInt(*value, result)) return -1;
    return result;
}

void RemoteConfig::GetConfigAsIntByName(std::string_view aName, char aSeparator, std::vector<int>& aResult)
{
    const std::string value = GetConfigByName(aName).value_or(std::string());
    const std::vector<std::string> parts = Split(value, aSeparator);
    if (parts.size() != aResult.size()) {
        ADebug::Warning("Length of config values is not equals to server version! (value=" + value + ")", SENDER);
        return;
    }
    // TryParseInt writes only on success, so 5,x,7 read over 1,2,3 leaves 5,2,7.
    for (std::size_t i = 0; i < parts.size(); ++i) TryParseInt(parts[i], aResult[i]);
}

RemoteConfig::ConfigItem RemoteConfig::GetConfigItemByName(std::string_view aName)
{
    return LookUp(aName).value_or(ConfigItem{});
}

std::optional<std::vector<std::string>> RemoteConfig::GetKeysByName(std::string_view aName)
{
    // Separates no instance, which gives nothing, from an unknown name, which gives an empty list.
    if (!IsInitialized()) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& d : GetConfigItemByName(aName).decisions) keys.push_back(d.key);
    return keys;
}

Decision* RemoteConfig::GetDecisionByName(std::string_view aName)
{
    if (!IsInitialized()) return nullptr;
    const ConfigItem item = GetConfigItemByName(aName);
    // An unknown name passes this test, because the default record is an A/B test; having no
    // decisions, it ends in null below.
    if (item.kind != Kind::ABTest) {
        ADebug::Warning(Format("Requesting `{0}` as ABTest value but it's a `{1}` value.", aName, KindName(item.kind)),
                        SENDER);
        return nullptr;
    }
    std::string key = item.defaultValue;
    if (const std::string* debugKey = DebugKey(aName)) {
        key = *debugKey;
        ADebug::Verbose("Select decision `" + key + "` by debug key.", SENDER);
    } else {
        ADebug::Verbose("Select decision `" + key + "`.", SENDER);
    }
    for (const auto& d : item.decisions)
        if (d.key == key) return d.decision.Get();

    ADebug::Warning("Can't find `" + key + "` decision! Try to select default decision.", SENDER);
    // The second search matters when a debug key named no decision: with decisions A and B,
    // default A and debug key C, the first loop finds nothing and this one returns A. Without an
    // override it repeats the same failed search and null follows.
    key = item.defaultValue;
    for (const auto& d : item.decisions) {
        if (d.key == key) {
            ADebug::Verbose("Selected default `" + key + "` decision.", SENDER);
            return d.decision.Get();
        }
    }
    return nullptr;
}

bool RemoteConfig::TryParseInt(std::string_view aText, int& aOut)
{
    while (!aText.empty() && IsSpace(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back())) aText.remove_suffix(1);
    bool negative = false;
    if (!aText.empty() && (aText.front() == '+' || aText.front() == '-')) {
        negative = aText.front() == '-';
        aText.remove_prefix(1);
    }
    if (aText.empty()) return false;
    // Held in 64 bits and checked after each digit, so long input is refused before it can
    // overflow. The limit is one above the largest int to admit -2147483648; a positive 2147483648
    // passes the loop and fails the check after it.
    std::int64_t magnitude = 0;
    for (char c : aText) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return false;
    aOut = static_cast<int>(value);
    return true;
}
