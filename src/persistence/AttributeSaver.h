#pragma once
// Saves and loads the fields a data asset declares as saved, under key prefix + "_" + key, as plain values
// (no integrity record). Formats: string, int, float, bool (1/0), vectors and quaternions as blank-joined
// floats, colours as six hex digits, enums by name, arrays of ints or floats joined by blanks.
#include <memory>
#include <string>

#include "platform/DataAsset.h"

class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void Load(DataAsset& aObject, const std::string& aKeyPrefix) = 0;
    virtual void Save(DataAsset& aObject, const std::string& aKeyPrefix) = 0;
};

class AttributeSaver final : public ISaver {
public:
    void Load(DataAsset& aObject, const std::string& aKeyPrefix) override;
    // Writes every saved field, then flushes the store.
    void Save(DataAsset& aObject, const std::string& aKeyPrefix) override;
};

class GameSaver {
public:
    explicit GameSaver(std::unique_ptr<ISaver> aSaver) : _saver(std::move(aSaver)) {}
    void Save(DataAsset& aObject, const std::string& aKeyPrefix) { _saver->Save(aObject, aKeyPrefix); }
    void Load(DataAsset& aObject, const std::string& aKeyPrefix) { _saver->Load(aObject, aKeyPrefix); }

private:
    std::unique_ptr<ISaver> _saver;
};
