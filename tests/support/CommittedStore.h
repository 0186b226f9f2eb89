#pragma once
// An in-memory store that also keeps what a kill would leave: writes land in the live copy at once, and only
// a flush copies the live copy over the committed one. Tests read the committed copy to see the save a
// SIGKILL at that instant would restart from.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/MemoryPrefsStore.h"
#include "platform/PrefsStore.h"

class CommittedStore final : public IPrefsStore {
public:
    CommittedStore() = default;
    // Starts from another store's values, all of them committed.
    explicit CommittedStore(const IPrefsStore& aFrom)
    {
        for (const PrefEntry& e : aFrom.Entries()) Put(_live, e);
        _committed = _live.Entries();
    }

    bool HasKey(std::string_view aKey) const override { return _live.HasKey(aKey); }
    int GetInt(std::string_view aKey, int aDefault = 0) const override { return _live.GetInt(aKey, aDefault); }
    float GetFloat(std::string_view aKey, float aDefault = 0.0f) const override { return _live.GetFloat(aKey, aDefault); }
    std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const override
    {
        return _live.GetString(aKey, aDefault);
    }
    void SetInt(std::string_view aKey, int aValue) override { _live.SetInt(aKey, aValue); }
    void SetFloat(std::string_view aKey, float aValue) override { _live.SetFloat(aKey, aValue); }
    void SetString(std::string_view aKey, std::string_view aValue) override { _live.SetString(aKey, aValue); }
    void DeleteKey(std::string_view aKey) override { _live.DeleteKey(aKey); }
    void DeleteAll() override { _live.DeleteAll(); }
    std::vector<PrefEntry> Entries() const override { return _live.Entries(); }

    int commits = 0;
    // Keys whose live value the committed copy lacks or holds otherwise (a deleted key counts too).
    std::vector<std::string> Uncommitted() const
    {
        std::map<std::string, std::variant<int, float, std::string>> committed;
        for (const PrefEntry& e : _committed) committed.emplace(e.key, e.value);
        std::vector<std::string> out;
        for (const PrefEntry& e : _live.Entries()) {
            const auto it = committed.find(e.key);
            if (it == committed.end() || it->second != e.value) out.push_back(e.key);
            if (it != committed.end()) committed.erase(it);
        }
        for (const auto& [key, value] : committed) out.push_back(key);
        return out;
    }
    // The committed copy as a store of its own, for readers that take a store.
    std::unique_ptr<MemoryPrefsStore> Committed() const
    {
        auto out = std::make_unique<MemoryPrefsStore>();
        for (const PrefEntry& e : _committed) Put(*out, e);
        return out;
    }

protected:
    bool DoFlush() override
    {
        ++commits;
        _committed = _live.Entries();
        return true;
    }

private:
    static void Put(IPrefsStore& aTo, const PrefEntry& aEntry)
    {
        switch (aEntry.Type()) {
        case PrefType::Int: aTo.SetInt(aEntry.key, std::get<int>(aEntry.value)); break;
        case PrefType::Float: aTo.SetFloat(aEntry.key, std::get<float>(aEntry.value)); break;
        case PrefType::String: aTo.SetString(aEntry.key, std::get<std::string>(aEntry.value)); break;
        }
    }

    MemoryPrefsStore _live;
    std::vector<PrefEntry> _committed;
};
