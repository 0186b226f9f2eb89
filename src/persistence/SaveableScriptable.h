#pragma once
// A data asset whose saved fields are kept in the preference store under its name + "_" + key. It reads them
// once when it is created and writes all of them (with a flush) whenever it saves.
#include "persistence/AttributeSaver.h"

class SaveableScriptable : public DataAsset {
public:
    void OnCreated() override
    {
        if (!_loaded) {
            _gameSaver.Load(*this, _keyPrefix());
            _loaded = true;
        }
    }
    void OnEnabled() override {}

protected:
    const std::string& _keyPrefix() const { return name(); }
    void Save() { _gameSaver.Save(*this, _keyPrefix()); }

    bool _loaded = false;
    GameSaver _gameSaver{std::make_unique<AttributeSaver>()};
};
