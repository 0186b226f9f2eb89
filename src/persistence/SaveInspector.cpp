/*
 * Predicts, without changing the store, which values PrefsHelper would reset when they are read.
 * HashedKeys gathers the keys that have a record or belong to a known family; Verify then
 * recomputes each record as PrefsHelper does, under the current salt, and sorts the outcome into
 * checked keys, stale records and values that would be reset.
 */
#include "persistence/SaveInspector.h"

#include <algorithm>
#include <map>
#include <set>

#include "persistence/PrefsHelper.h"
#include "platform/Text.h"

namespace {

bool IsRecordKey(std::string_view aKey) { return EndsWith(aKey, PrefsHelper::HASH_SUFFIX); }

// Call only on a key for which IsRecordKey holds, as the ending is cut off unseen.
std::string BaseOf(std::string_view aRecordKey)
{
    return std::string(aRecordKey.substr(0, aRecordKey.size() - std::string_view(PrefsHelper::HASH_SUFFIX).size()));
}

bool Between(std::string_view aKey, std::string_view aPrefix, std::string_view aSuffix)
{
    // The strict size test demands at least one character in the middle: "cell_3_chain" passes,
    // while in "cell_chain" prefix and suffix would share an underscore.
    return aKey.size() > aPrefix.size() + aSuffix.size() && StartsWith(aKey, aPrefix) && EndsWith(aKey, aSuffix);
}

} // namespace

SaveInspector::Family SaveInspector::FamilyOf(std::string_view aKey)
{
    if (aKey == "timers" || Between(aKey, "cell_", "_chain")) return Family::String;
    if (aKey == "first_item_spawned" || Between(aKey, "cell_", "_level") || Between(aKey, "charges_", ""))
        return Family::Int;
    return Family::None;
}

std::vector<std::string> SaveInspector::HashedKeys(const IPrefsStore& aStore)
{
    const std::vector<PrefEntry> entries = aStore.Entries();
    std::set<std::string, std::less<>> present;
    for (const auto& e : entries) present.insert(e.key);

    std::set<std::string> keys;
    for (const auto& e : entries) {
        const bool hasRecord = present.count(PrefsHelper::RecordKey(e.key)) > 0;
        // A key ending in the suffix counts as a value when it has a record of its own. Otherwise
        // it is a record, and its base is added here only if absent: "coins_hs" stored alone lists
        // "coins". A present base is added in its own turn.
        if (IsRecordKey(e.key) && !hasRecord) {
            if (!present.count(BaseOf(e.key))) keys.insert(BaseOf(e.key));
            continue;
        }
        if (hasRecord || FamilyOf(e.key) != Family::None) keys.insert(e.key);
    }
    return {keys.begin(), keys.end()};
}

SaveVerification SaveInspector::Verify(const IPrefsStore& aStore)
{
    std::map<std::string, PrefEntry, std::less<>> byKey;
    for (auto& e : aStore.Entries()) byKey.emplace(e.key, e);

    SaveVerification result;
    for (const std::string& key : HashedKeys(aStore)) {
        const Family family = FamilyOf(key);
        const auto value = byKey.find(key);
        const auto record = byKey.find(PrefsHelper::RecordKey(key));
        // A record of another type than string counts as none, so its value is reported.
        const bool hasRecord = record != byKey.end() && record->second.Type() == PrefType::String;
        const std::string stored = hasRecord ? std::get<std::string>(record->second.value) : std::string();

        if (value == byKey.end()) {
            // Nothing is lost or forged: reading the missing key gives its default (strings write "" afresh).
            if (record != byKey.end()) result.staleRecords.push_back(record->first);
            continue;
        }
        result.checked.push_back(key);
        const PrefEntry& entry = value->second;
        std::string text = entry.ValueText();
        std::string reason = hasRecord ? "the record does not match the value" : "the value has no record";
        // The game reads these keys as one type; a value of another type reads as the default.
        const bool wrongType = (family == Family::Int && entry.Type() != PrefType::Int) ||
                               (family == Family::String && entry.Type() != PrefType::String);
        if (wrongType) {
            // Hashes what the getter would see, the default 0 or "", and not the text that is
            // stored.
            text = family == Family::Int ? std::string("0") : std::string();
            reason = Format("holds a {0} value where the game reads {1}", PrefTypeName(entry.Type()),
                            family == Family::Int ? "an int" : "a string");
        }
        if (stored != PrefsHelper::RecordOf(text)) result.wouldReset.push_back({key, reason});
    }
    return result;
}
