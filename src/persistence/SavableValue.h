#pragma once
// A typed value bound to one preference key: it loads itself on the first read and stores itself on every
// write (without flushing). The key holds the Base64 text of the value's bytes (ValueBytes).
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "persistence/ValueBytes.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "util/Base64.h"
#include "platform/Event.h"

template <class T>
class SavableValue {
public:
    SavableValue(std::string aPrefsPath, T aDefault)
        : prefsPath(std::move(aPrefsPath)), _value(aDefault), _prevValue(std::move(aDefault))
    {
        if (prefsPath.empty()) throw std::invalid_argument("empty playerPrefsPath in saveableValue");
    }

    const std::string prefsPath;
    // Raised after every write, equal values included.
    OwnedEvent<SavableValue> OnChanged;

    const T& Value()
    {
        if (!_loaded) {
            LoadFromPrefs();
            _loaded = true;
        }
        return _value;
    }

    void SetValue(T aValue)
    {
        _prevValue = std::move(_value);
        _value = std::move(aValue);
        SaveToPrefs();
        OnChanged.Invoke();
    }

    const T& PrevValue() const { return _prevValue; }
    bool Loaded() const { return _loaded; }

    void LoadFromPrefs()
    {
        IPrefsStore& store = Prefs::Store();
        if (!store.HasKey(prefsPath)) {
            SaveToPrefs();
            return;
        }
        const std::optional<std::string> bytes = Base64::Decode(store.GetString(prefsPath, ""));
        if (bytes && bytes->empty()) {
            _value = T{};
            return;
        }
        T read{};
        if (bytes && ValueBytes::Read(*bytes, read)) {
            _value = std::move(read);
            return;
        }
        // Unreadable data keeps the default; it is replaced by the next write.
        Log::Warning("The saved value under " + prefsPath + " cannot be read; the default is used.");
    }

    void SaveToPrefs() { Prefs::Store().SetString(prefsPath, Base64::Encode(ValueBytes::Write(_value))); }

private:
    T _value;
    T _prevValue;
    bool _loaded = false;
};
