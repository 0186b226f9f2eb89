#pragma once
// A preference store that lives only in memory (tests, and the fallback when no file can be used).
#include <map>

#include "platform/PrefsStore.h"

class MemoryPrefsStore final : public IPrefsStore {
public:
    bool HasKey(std::string_view aKey) const override;
    int GetInt(std::string_view aKey, int aDefault = 0) const override;
    float GetFloat(std::string_view aKey, float aDefault = 0.0f) const override;
    std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const override;
    void SetInt(std::string_view aKey, int aValue) override;
    void SetFloat(std::string_view aKey, float aValue) override;
    void SetString(std::string_view aKey, std::string_view aValue) override;
    void DeleteKey(std::string_view aKey) override;
    void DeleteAll() override;
    std::vector<PrefEntry> Entries() const override;

    // How many real flushes happened (batches fold theirs into one).
    int FlushCount() const { return _flushCount; }

protected:
    bool DoFlush() override;

private:
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> _values;
    int _flushCount = 0;
};
