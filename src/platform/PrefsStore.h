#pragma once
// The engine's key-value preference store: string keys holding one int, float or string each.
// Writes become durable on Flush; while a batch is open, flushes wait for the outermost batch to end.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class PrefType { Int = 0, Float = 1, String = 2 };

const char* PrefTypeName(PrefType aType);

struct PrefEntry {
    std::string key;
    std::variant<int, float, std::string> value;

    PrefType Type() const { return static_cast<PrefType>(value.index()); }
    // The value as the save tool prints it (strings unquoted).
    std::string ValueText() const;
};

class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    virtual bool HasKey(std::string_view aKey) const = 0;
    // A key holds one type: reading it as another type gives the default.
    virtual int GetInt(std::string_view aKey, int aDefault = 0) const = 0;
    virtual float GetFloat(std::string_view aKey, float aDefault = 0.0f) const = 0;
    virtual std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const = 0;
    virtual void SetInt(std::string_view aKey, int aValue) = 0;
    virtual void SetFloat(std::string_view aKey, float aValue) = 0;
    virtual void SetString(std::string_view aKey, std::string_view aValue) = 0;
    virtual void DeleteKey(std::string_view aKey) = 0;
    // Writes an entry read from another store, keeping its type.
    void Set(const PrefEntry& aEntry);
    virtual void DeleteAll() = 0;
    // Every key with its value, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // A store that only reads (the save tool's) refuses writes.
    virtual bool IsReadOnly() const { return false; }

    // Makes the writes so far durable, or, inside a batch, asks for that at the batch's end.
    // False when the writes could not be made durable.
    bool Flush();
    // Commits now, batch or not (orderly quit).
    bool FlushNow();

    void BeginBatch();
    // Closes one batch level; the outermost does the one flush asked for inside it.
    bool EndBatch();
    bool InBatch() const { return _batchDepth > 0; }

    // While a deferral is open, flushes do nothing and ask for nothing: the writes wait for the next flush
    // made outside one (or the orderly quit). For writes whose loss a kill can't hurt, because what they
    // record is already committed in another form.
    void BeginDeferral() { ++_deferralDepth; }
    void EndDeferral()
    {
        if (_deferralDepth > 0) --_deferralDepth;
    }
    bool InDeferral() const { return _deferralDepth > 0; }

protected:
    virtual bool DoFlush() = 0;

private:
    int _batchDepth = 0;
    int _deferralDepth = 0;
    bool _flushPending = false;
};
