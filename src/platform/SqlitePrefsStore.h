#pragma once
// The preference store on disk: one SQLite file in WAL mode with synchronous=NORMAL. Writes collect in a
// transaction opened at the first write after a flush; Flush commits it. A kill loses only unflushed writes.
#include <memory>
#include <string>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsStore final : public IPrefsStore {
public:
    // Opens or creates the store. A file that is not a valid store is moved aside (with its -wal and -shm)
    // to "<path>.corrupt-<timestamp>", kept, and a fresh store begins; the log says so. Null only when the
    // file cannot be used at all (no permission, locked by another process): nothing is moved then.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& aPath);
    // Opens an existing store for reading only. Creates, repairs and moves nothing: a missing or invalid
    // file gives null and the reason in aError.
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
    // "ok", or the first problem SQLite's integrity check reports.
    std::string IntegrityCheck() const;
    bool HasUnflushedWrites() const { return _inTransaction; }

protected:
    bool DoFlush() override;

private:
    SqlitePrefsStore(sqlite3* aDb, std::string aPath, bool aReadOnly);

    bool PrepareStatements();
    bool BeginWrite();
    void ReportError(std::string_view aWhat) const;
    // Finds the key; on true the get statement's row is current and must be reset by the caller.
    bool Seek(std::string_view aKey) const;
    void Upsert(std::string_view aKey, int aKind, int aInt, double aReal, std::string_view aText);

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _movedAsideTo;
    bool _readOnly = false;
    bool _inTransaction = false;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _list = nullptr;
};
