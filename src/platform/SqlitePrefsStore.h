#pragma once
// The preference store on disk: one SQLite file in WAL mode with synchronous=NORMAL. Values set since the
// last flush wait in memory (the last value per key) and go into the file in one transaction when Flush
// commits; a delete or a listing takes them in first. A kill loses only unflushed writes.
#include <memory>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsStore final : public IPrefsStore {
public:
    // Opens or creates the store. A file that is not a valid store is moved aside (with its -wal and -shm)
    // to "<path>.corrupt-<timestamp>", kept, and a fresh store begins; the log says so. A store of ours that
    // fails SQLite's integrity check but still reads is moved aside the same way and every row that still
    // reads is copied into the fresh store (Salvaged()). A file that exists but cannot be written (or whose
    // folder cannot) is opened for reading only (IsReadOnly()). Null only when the file cannot be used at all
    // (locked by another process, a folder where no file can be made): nothing is moved then.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& aPath);
    // Opens an existing store for reading only. Creates, repairs and moves nothing: a missing or invalid
    // file gives null and the reason in aError. A damaged store that still reads opens, with Damage() set.
    static std::unique_ptr<SqlitePrefsStore> OpenReadOnly(const std::string& aPath, std::string* aError = nullptr);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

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
    bool IsReadOnly() const override { return _readOnly; }

    const std::string& Path() const { return _path; }
    // Where Open moved an invalid file, empty when it did not.
    const std::string& MovedAsideTo() const { return _movedAsideTo; }
    // The moved file was damaged but readable, and this many of its rows were copied in.
    bool Salvaged() const { return _salvaged; }
    std::size_t SalvagedEntries() const { return _salvagedEntries; }
    // Read-only stores: what SQLite's integrity check found, empty for a sound file.
    const std::string& Damage() const { return _damage; }
    // "ok", or the first problem SQLite's integrity check reports.
    std::string IntegrityCheck() const;
    bool HasUnflushedWrites() const { return _inTransaction || _pendingCount > 0; }

protected:
    bool DoFlush() override;

private:
    SqlitePrefsStore(sqlite3* aDb, std::string aPath, bool aReadOnly);

    bool PrepareStatements();
    bool BeginWrite();
    void ReportError(std::string_view aWhat) const;
    // Finds the key; on true the get statement's row is current and must be reset by the caller.
    bool Seek(std::string_view aKey) const;
    // A value waiting for the next flush: money is set on every landing coin, so a key set again only
    // changes its waiting value, and the slots (keys' buffers included) are reused.
    struct PendingWrite {
        std::string key;
        int kind = 0;
        int i = 0;
        double real = 0.0;
        std::string text;
    };
    void Stage(std::string_view aKey, int aKind, int aInt, double aReal, std::string_view aText);
    const PendingWrite* FindPending(std::string_view aKey) const;
    void DropPending(std::string_view aKey);
    // Writes the waiting values into the open transaction; false when the transaction could not begin
    // (they keep waiting then).
    bool WritePending();
    void Upsert(std::string_view aKey, int aKind, int aInt, double aReal, std::string_view aText);
    // Writes the rows saved from a damaged file and commits them.
    void Restore(const std::vector<PrefEntry>& aEntries);

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _movedAsideTo;
    std::string _damage;
    std::size_t _salvagedEntries = 0;
    bool _salvaged = false;
    bool _readOnly = false;
    bool _inTransaction = false;
    std::vector<PendingWrite> _pending;
    std::size_t _pendingCount = 0;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
};
