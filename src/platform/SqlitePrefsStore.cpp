/*
 * Keeps typed key-value preferences in one SQLite file and decides what happens when that file is
 * foreign, damaged or not writable. Opening goes from the raw header through a read-only
 * inspection to a verdict, which leads to a writing connection, a move aside and a second round,
 * or null. Setters stage values in _pending; full runs and flushes push them through the upsert
 * statement into one open transaction, which DoFlush commits. Getters look among the waiting
 * values before the file, so a caller sees its own writes at once.
 */
#include "platform/SqlitePrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>

#include "platform/Log.h"
#include "platform/SaturatedInt.h"
#include "platform/SqliteMemory.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so a foreign SQLite file at the save path is recognised and kept apart.
constexpr int APPLICATION_ID = 0x46425356;
constexpr int SCHEMA_VERSION = 1;
// How long a connection keeps retrying a lock held by another one before SQLite gives up with a
// busy error.
constexpr int BUSY_TIMEOUT_MS = 3000;
// Look-ups walk the waiting values one by one, so this bounds the cost of each get and set.
constexpr std::size_t MAX_PENDING = 32;

// The value column has no declared type, so SQLite keeps each value's own class: that class is its type.
constexpr const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Damaged: ours and its table still reads, but SQLite's integrity check finds a fault.
enum class Verdict { Ok, Fresh, Damaged, NotAStore, Unavailable };

// The reason is for the log or the caller's error text and stays empty for Ok and Fresh.
struct Inspection {
    Verdict verdict = Verdict::Ok;
    std::string reason;
};

bool IsCorruption(int aCode)
{
    // Connections here report extended codes, which carry the primary code in the low byte:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xFF is 11, SQLITE_CORRUPT. Comparing the full code
    // would miss such variants.
    const int primary = aCode & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Inspection Failed(sqlite3* aDb, int aCode)
{
    // The message belongs to the connection and changes with its next call, so it is copied into
    // the result here, before a caller closes or rolls back.
    const char* message = aDb ? sqlite3_errmsg(aDb) : sqlite3_errstr(aCode);
    return {IsCorruption(aCode) ? Verdict::NotAStore : Verdict::Unavailable, message ? message : "unknown error"};
}

// Runs a statement and hands back the first column of its first row as text.
int QueryText(sqlite3* aDb, const char* aSql, std::string* aOut)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(aDb, aSql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        // The text belongs to the statement and dies with sqlite3_finalize, hence the copy. A NULL
        // column gives an empty string, as does a query without rows; after an error aOut keeps
        // what it held.
        if (aOut) *aOut = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        if (aOut) aOut->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Reads the file without changing it: a file that fails here is moved aside untouched.
Inspection Inspect(sqlite3* aDb)
{
    std::string objects;
    // Counting the schema's objects makes SQLite read the schema, so a file it cannot parse fails
    // here, before the slower check.
    int rc = QueryText(aDb, "SELECT count(*) FROM sqlite_schema", &objects);
    if (rc != SQLITE_OK) return Failed(aDb, rc);

    std::string integrity;
    rc = QueryText(aDb, "PRAGMA integrity_check(1)", &integrity);
    // A corruption code from the check is itself a finding and goes on as damage. Other codes,
    // such as a lock that outlasts the timeout, say nothing about the content, so the file must
    // not be judged by them.
    if (rc != SQLITE_OK && !IsCorruption(rc)) return Failed(aDb, rc);
    const bool damaged = rc != SQLITE_OK || integrity != "ok";
    const std::string damage = rc != SQLITE_OK ? std::string(sqlite3_errmsg(aDb)) : "integrity check: " + integrity;
    // A damaged file is only worth salvaging when it is still recognisably ours and its table still reads.
    auto unusable = [&](Inspection aFound) { return damaged ? Inspection{Verdict::NotAStore, damage} : aFound; };

    std::string id;
    rc = QueryText(aDb, "PRAGMA application_id", &id);
    if (rc != SQLITE_OK) return unusable(Failed(aDb, rc));
    // An SQLite file without an id and without a single object is empty, not foreign, so it can be
    // set up in place. With an id of 0 but one table in it, it falls through to the next test and
    // counts as somebody else's.
    if (id == "0" && objects == "0") return unusable({Verdict::Fresh, {}});
    if (id != ToText(APPLICATION_ID)) return {Verdict::NotAStore, damaged ? damage : "not a save of this game"};

    sqlite3_stmt* probe = nullptr;
    // The statement is never stepped. Preparing it is enough to make SQLite resolve the table and
    // both columns, and finalizing the null statement of a failed prepare does nothing.
    rc = sqlite3_prepare_v2(aDb, "SELECT key, value FROM prefs LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        // A plain SQLITE_ERROR at this point means the names did not resolve, so the file has our
        // id but no usable table and there is nothing to salvage.
        if ((rc & 0xFF) == SQLITE_ERROR) return {Verdict::NotAStore, "the preference table is missing or malformed"};
        return unusable(Failed(aDb, rc));
    }
    if (damaged) return {Verdict::Damaged, damage};
    return {};
}

Inspection Exec(sqlite3* aDb, const char* aSql)
{
    const int rc = sqlite3_exec(aDb, aSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(aDb, rc);
    return {};
}

// Brings a writing connection into the state the store relies on. The journal mode comes first
// because SQLite cannot switch to WAL inside a transaction; the tables of a fresh file follow in a
// single one.
Inspection Prepare(sqlite3* aDb, bool aFresh)
{
    std::string mode;
    int rc = QueryText(aDb, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return Failed(aDb, rc);
    // SQLite can decline the switch without an error and answers with the mode still in force, so
    // the text has to be compared as well as the code.
    if (mode != "wal") return {Verdict::Unavailable, "cannot switch the file to WAL mode (" + mode + ")"};
    // Unlike WAL mode, this setting is not stored in the file, so each opening has to repeat it.
    if (auto r = Exec(aDb, "PRAGMA synchronous=NORMAL"); r.verdict != Verdict::Ok) return r;
    if (aFresh) {
        // Id, version and table appear together or not at all. A table committed without the id
        // would make the next Inspect take the file for a foreign one.
        const std::string init = Format("BEGIN IMMEDIATE; PRAGMA application_id={0}; PRAGMA user_version={1}; {2}; COMMIT",
                                        APPLICATION_ID, SCHEMA_VERSION, CREATE_TABLE);
        if (auto r = Exec(aDb, init.c_str()); r.verdict != Verdict::Ok) {
            // sqlite3_exec stops at the first failing statement and can leave the transaction
            // open. The message is already copied into r, so the rollback cannot replace it.
            sqlite3_exec(aDb, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    }
    return {};
}

bool Exists(const std::string& aPath)
{
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as an existing
    // name and MoveAside will not rename over it.
    return fs::exists(fs::symlink_status(aPath, ec));
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    // Sixteen characters and the terminator, without colons, so it fits the buffer and can be part
    // of a file name. Two calls within one second give the same stamp; MoveAside numbers the names
    // apart.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames the file and its WAL companions side by side; never overwrites an earlier copy.
bool MoveAside(const std::string& aPath, std::string* aTarget, std::string* aError)
{
    const std::string base = aPath + ".corrupt-" + UtcStamp();
    // All three names must be free, since the companions take the same target plus their suffix.
    // If the plain stamp is taken, "-1" is tried, then "-2", and so on.
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + ToText(n);
    std::error_code ec;
    // The main file goes first: if this fails nothing has moved and the old save is still whole
    // under its own name.
    fs::rename(aPath, target, ec);
    if (ec) {
        *aError = ec.message();
        return false;
    }
    // A WAL left next to a fresh file would be replayed into it, so the store only starts if both go.
    for (const char* suffix : {"-wal", "-shm"}) {
        // A missing companion is normal, because SQLite removes both when the last connection
        // closes cleanly.
        if (!Exists(aPath + suffix)) continue;
        fs::rename(aPath + suffix, target + suffix, ec);
        if (ec) {
            *aError = Format("moved the file but not its {0} companion: {1}", suffix, ec.message());
            return false;
        }
    }
    *aTarget = target;
    return true;
}

void Close(sqlite3* aDb)
{
    // The v2 close accepts statements that are not finalized yet and lets go of the connection
    // once the last one is.
    if (aDb) sqlite3_close_v2(aDb);
}

// Looks at the raw header first, so SQLite never touches a foreign file or its companions.
Inspection InspectHeader(const std::string& aPath)
{
    std::error_code ec;
    if (!Exists(aPath)) return {Verdict::Fresh, {}};
    const auto size = fs::file_size(aPath, ec);
    if (ec) return {Verdict::Unavailable, ec.message()};
    // SQLite treats a file of zero bytes as an empty database, so it is set up like a missing one
    // instead of being moved aside.
    if (size == 0) return {Verdict::Fresh, {}};
    std::FILE* file = std::fopen(aPath.c_str(), "rb");
    if (!file) return {Verdict::Unavailable, std::strerror(errno)};
    char magic[16] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    // The sixteenth byte compared is the literal's terminating zero, which is part of the header.
    // A file of ten bytes gives got = 10 and fails on length before its content matters.
    if (got != sizeof magic || std::memcmp(magic, "SQLite format 3", 16) != 0)
        return {Verdict::NotAStore, "not an SQLite file"};
    return {};
}

// A file: URI for the path, with the characters a URI gives a meaning to escaped.
std::string FileUri(const std::string& aPath, bool aImmutable)
{
    std::error_code ec;
    // If the path cannot be made absolute, the loop below uses it as it was given.
    const fs::path absolute = fs::absolute(aPath, ec);
    std::string uri = "file:";
    for (const char c : ec ? aPath : absolute.string()) {
        // The percent sign must be escaped too, or a name that already contains "%23" would be
        // decoded into another one. For example "/s/50%#1" becomes "file:/s/50%25%231".
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3F";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    // Added after the escaping, so this question mark keeps its meaning and starts the query part.
    if (aImmutable) uri += "?immutable=1";
    return uri;
}

// A reading connection never writes the file and, with checkpoints on close off, leaves the WAL as found.
// Immutable: for a file in a directory where SQLite cannot make its shared-memory companion.
bool OpenForReading(const std::string& aPath, sqlite3** aDb, std::string* aReason, bool aImmutable = false)
{
    // Has to come before a connection opens, since the allocator can only be set while SQLite is
    // not running. Open does the same on its own path; repeated calls do nothing.
    SqliteMemory::Install();
    const int rc = sqlite3_open_v2(FileUri(aPath, aImmutable).c_str(), aDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        *aReason = *aDb ? sqlite3_errmsg(*aDb) : sqlite3_errstr(rc);
        // sqlite3_open_v2 usually hands out a connection even when it fails, and that one must be
        // closed as well. Resetting the pointer afterwards lets callers pass it to Close again.
        Close(*aDb);
        *aDb = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(*aDb, 1);
    sqlite3_busy_timeout(*aDb, BUSY_TIMEOUT_MS);
    sqlite3_db_config(*aDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

// Ok from the header only means that SQLite may look; the verdict then comes from Inspect. The
// connection is closed before returning, so Open can rename the file or open it for writing.
Inspection InspectFile(const std::string& aPath)
{
    const Inspection header = InspectHeader(aPath);
    if (header.verdict != Verdict::Ok) return header;
    sqlite3* db = nullptr;
    std::string reason;
    if (!OpenForReading(aPath, &db, &reason)) return {Verdict::Unavailable, reason};
    const Inspection found = Inspect(db);
    Close(db);
    return found;
}

float StoredToFloat(double aValue)
{
    // Out of float range the conversion is undefined; an edited file may hold anything.
    if (std::isfinite(aValue) && std::fabs(aValue) > std::numeric_limits<float>::max())
        return aValue > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    // NaN and the infinities arrive here unchanged, as do finite values in range. A stored 1e39 is
    // above the float maximum of about 3.4e38 and has already become infinity.
    return static_cast<float>(aValue);
}

// The storage class of the row decides the alternative, which is how the getters tell types apart.
// Text, blobs and NULL all come out as a string.
std::variant<int, float, std::string> ColumnValue(sqlite3_stmt* aStmt, int aColumn)
{
    switch (sqlite3_column_type(aStmt, aColumn)) {
    case SQLITE_INTEGER: return SaturateToInt(sqlite3_column_int64(aStmt, aColumn));
    case SQLITE_FLOAT: return StoredToFloat(sqlite3_column_double(aStmt, aColumn));
    default: {
        // The pointer is asked for before the size, the order SQLite advises, because fetching may
        // convert the value. It is null for NULL and for an empty blob; the explicit size keeps
        // zero bytes inside a text.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(aStmt, aColumn));
        const int size = sqlite3_column_bytes(aStmt, aColumn);
        return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
    }
    }
}

// Every row that still reads, sorted by key. A fault stops a scan at a page, so a scan from the other end
// picks up the rows after it; aComplete tells whether the first scan got through.
std::vector<PrefEntry> ReadRows(sqlite3* aDb, bool* aComplete)
{
    // The map merges both scans: a row met twice is stored once, and the result is sorted
    // whichever end it came from. Its byte order is also SQLite's default for text, and Entries
    // depends on that sorting.
    std::map<std::string, PrefEntry, std::less<>> rows;
    bool complete = true;
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key", "SELECT key, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(aDb, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
                std::string k = key ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))) : std::string();
                rows.insert_or_assign(k, PrefEntry{k, ColumnValue(stmt, 1)});
            }
        }
        sqlite3_finalize(stmt);
        // A sound table ends here after one scan. With keys a to e and a fault at c, the first
        // scan gives a and b, the second e and d, and the result is a, b, d, e.
        if (rc == SQLITE_DONE) break;
        complete = false;
    }
    if (aComplete) *aComplete = complete;
    std::vector<PrefEntry> out;
    out.reserve(rows.size());
    for (auto& [key, entry] : rows) out.push_back(std::move(entry));
    return out;
}

// The file and its directory can be written (SQLite needs the directory for its WAL companions).
bool CanWrite(const std::string& aPath)
{
    const fs::path parent = fs::path(aPath).parent_path();
    // A bare file name has an empty parent path, which stands for the current directory.
    return ::access(aPath.c_str(), W_OK) == 0 && ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// Returns a shared statement to its idle state on every way out of a method. A select left on its
// row would keep its read open and hold back WAL checkpoints; clearing frees the copies that
// BindText had SQLite make.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* aStmt, int aIndex, std::string_view aText)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs,
    // and the explicit length means it needs no terminator.
    sqlite3_bind_text64(aStmt, aIndex, aText.data(), aText.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

enum ValueKind { KIND_INT = 0, KIND_REAL = 1, KIND_TEXT = 2 };

} // namespace

// Takes over the connection, which the destructor closes. The statements are still null, so
// PrepareStatements has to succeed before any other method is used.
SqlitePrefsStore::SqlitePrefsStore(sqlite3* aDb, std::string aPath, bool aReadOnly)
    : _db(aDb), _path(std::move(aPath)), _readOnly(aReadOnly)
{
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& aPath)
{
    std::error_code ec;
    const fs::path parent = fs::path(aPath).parent_path();
    // An error here is not reported: without the folder, opening the file below fails and gives
    // the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    // Checked first: every write to a file that cannot take it would fail again, once per save.
    if (Exists(aPath) && !CanWrite(aPath)) {
        std::string error;
        auto reader = OpenReadOnly(aPath, &error);
        if (!reader) {
            Log::Error(Format("Cannot open the save file {0}: it cannot be written, and reading it failed: {1}", aPath, error));
            return nullptr;
        }
        Log::Error(Format("The save file {0} or its folder cannot be written; it is read as it is and nothing is saved.", aPath));
        return reader;
    }

    std::string movedTo;
    // Set, even with no rows in it, means the old file was damaged but ours; unset means there was
    // nothing to copy. The log text and the call to Restore depend on that difference.
    std::optional<std::vector<PrefEntry>> salvaged;
    // The first round may move a bad file away; the second then finds the path free, gets Fresh
    // and creates the store. There is no third round.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Inspection found = InspectFile(aPath);
        if (found.verdict == Verdict::Ok || found.verdict == Verdict::Fresh) {
            sqlite3* db = nullptr;
            SqliteMemory::Install();
            // The path goes in as it is, without the URI flag, so it needs none of FileUri's
            // escaping.
            const int rc = sqlite3_open_v2(aPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK) {
                Log::Error(Format("Cannot open the save file {0}: {1}", aPath, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
                Close(db);
                return nullptr;
            }
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            const Inspection ready = Prepare(db, found.verdict == Verdict::Fresh);
            if (ready.verdict != Verdict::Ok) {
                Close(db);
                Log::Error(Format("Cannot open the save file {0}: {1}", aPath, ready.reason));
                return nullptr;
            }
            std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, aPath, false));
            // The store owns the connection by now, so returning null here also closes it.
            if (!store->PrepareStatements()) return nullptr;
            store->_movedAsideTo = movedTo;
            if (salvaged) store->Restore(*salvaged);
            return store;
        }
        // Unavailable says nothing about the content, as with a locked file, so the file stays
        // where it is. In the second round one file has already been moved, and another bad one is
        // left alone.
        if (found.verdict == Verdict::Unavailable || attempt > 0) {
            Log::Error(Format("Cannot open the save file {0}: {1}", aPath, found.reason));
            return nullptr;
        }
        // Read before the move: the file's WAL still lies beside it under its own name.
        if (found.verdict == Verdict::Damaged) {
            sqlite3* db = nullptr;
            std::string reason;
            if (OpenForReading(aPath, &db, &reason)) salvaged = ReadRows(db, nullptr);
            else salvaged.emplace();
            Close(db);
        }
        std::string error;
        if (!MoveAside(aPath, &movedTo, &error)) {
            Log::Error(Format("The save file {0} is not a valid store ({1}) and could not be moved aside: {2}", aPath,
                              found.reason, error));
            return nullptr;
        }
        if (salvaged) {
            Log::Error(Format("The save file {0} is damaged ({1}); moved it to {2} and copied the {3} entries that still "
                              "read into a fresh save.",
                              aPath, found.reason, movedTo, salvaged->size()));
        } else {
            Log::Error(Format("The save file {0} is not a valid store ({1}); moved it to {2} and started a fresh save.",
                              aPath, found.reason, movedTo));
        }
    }
    return nullptr;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenReadOnly(const std::string& aPath, std::string* aError)
{
    // Stores the reason if the caller wants one and gives the null result, so each failure below
    // is a single return.
    auto fail = [&](std::string aReason) -> std::unique_ptr<SqlitePrefsStore> {
        if (aError) *aError = std::move(aReason);
        return nullptr;
    };
    // InspectHeader reports a missing file as Fresh, so it is told apart here from an empty one.
    if (!Exists(aPath)) return fail("no such file");
    if (const Inspection header = InspectHeader(aPath); header.verdict != Verdict::Ok) {
        if (header.verdict == Verdict::Fresh) return fail("the file holds no save yet");
        return fail((header.verdict == Verdict::NotAStore ? "not a valid store: " : "") + header.reason);
    }
    sqlite3* db = nullptr;
    std::string reason;
    if (!OpenForReading(aPath, &db, &reason)) return fail(reason);
    Inspection found = Inspect(db);
    if (found.verdict == Verdict::Unavailable && !CanWrite(aPath)) {
        // A WAL file in a folder we may not write: without its shared-memory companion SQLite only reads it
        // as immutable.
        Close(db);
        db = nullptr;
        if (!OpenForReading(aPath, &db, &reason, true)) return fail(reason);
        found = Inspect(db);
    }
    if (found.verdict != Verdict::Ok && found.verdict != Verdict::Damaged) {
        Close(db);
        if (found.verdict == Verdict::Fresh) return fail("the file holds no save yet");
        if (found.verdict == Verdict::NotAStore) return fail("not a valid store: " + found.reason);
        return fail(found.reason);
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, aPath, true));
    // The message is copied into the reason while the store, and with it the connection, is still
    // alive.
    if (!store->PrepareStatements()) return fail(sqlite3_errmsg(db));
    if (found.verdict == Verdict::Damaged) store->_damage = found.reason;
    return store;
}

void SqlitePrefsStore::Restore(const std::vector<PrefEntry>& aEntries)
{
    for (const PrefEntry& e : aEntries) Set(e);
    // The marks are set only after the commit, so Salvaged() does not claim rows that never
    // reached the file. An empty list needs no commit and still counts as salvaged, with 0
    // entries.
    if (DoFlush()) {
        _salvaged = true;
        _salvagedEntries = aEntries.size();
    }
}

SqlitePrefsStore::~SqlitePrefsStore()
{
    // Must come before the finalizing, because writing the waiting values uses _set.
    if (HasUnflushedWrites()) DoFlush();
    // After a failed PrepareStatements some of these are still null, which sqlite3_finalize
    // accepts.
    for (sqlite3_stmt* stmt : {_get, _set, _delete}) sqlite3_finalize(stmt);
    Close(_db);
}

bool SqlitePrefsStore::PrepareStatements()
{
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {
        {"SELECT value FROM prefs WHERE key = ?1", &_get},
        {"INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", &_set},
        {"DELETE FROM prefs WHERE key = ?1", &_delete},
    };
    for (const auto& s : statements) {
        // The persistent flag tells SQLite that the statement will be kept for long and reused,
        // which suits one that lives as long as the store.
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            Log::Error(Format("Cannot use the save file {0}: {1}", _path, sqlite3_errmsg(_db)));
            return false;
        }
    }
    return true;
}

// Reads the connection's latest error, so it has to be called right after the failing call, before
// another one replaces the message.
void SqlitePrefsStore::ReportError(std::string_view aWhat) const
{
    Log::Error(Format("Save file {0}: {1} failed: {2}", _path, aWhat, sqlite3_errmsg(_db)));
}

bool SqlitePrefsStore::Seek(std::string_view aKey) const
{
    // SQLite refuses to bind to a statement that still stands on a row, so the reset comes first.
    // The select runs on the writing connection and therefore also finds rows of the uncommitted
    // transaction.
    sqlite3_reset(_get);
    BindText(_get, 1, aKey);
    const int rc = sqlite3_step(_get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ReportError("reading a value");
    sqlite3_reset(_get);
    return false;
}

bool SqlitePrefsStore::HasKey(std::string_view aKey) const
{
    if (FindPending(aKey)) return true;
    if (!Seek(aKey)) return false;
    sqlite3_reset(_get);
    return true;
}

int SqlitePrefsStore::GetInt(std::string_view aKey, int aDefault) const
{
    // A waiting value is final even when its type differs: after SetFloat("x", 2.5f), GetInt("x",
    // 7) gives 7, not an older integer still in the file.
    if (const PendingWrite* p = FindPending(aKey)) return p->kind == KIND_INT ? p->i : aDefault;
    if (!Seek(aKey)) return aDefault;
    ResetOnExit reset{_get};
    const auto value = ColumnValue(_get, 0);
    const int* v = std::get_if<int>(&value);
    return v ? *v : aDefault;
}

float SqlitePrefsStore::GetFloat(std::string_view aKey, float aDefault) const
{
    // Staged from a float, so back to the same float.
    if (const PendingWrite* p = FindPending(aKey)) return p->kind == KIND_REAL ? StoredToFloat(p->real) : aDefault;
    // Types are not converted into each other: a stored integer 3 gives the default here, while
    // 3.0 was bound as a real and stays one in the untyped column.
    if (!Seek(aKey)) return aDefault;
    ResetOnExit reset{_get};
    const auto value = ColumnValue(_get, 0);
    const float* v = std::get_if<float>(&value);
    return v ? *v : aDefault;
}

std::string SqlitePrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const
{
    if (const PendingWrite* p = FindPending(aKey)) return p->kind == KIND_TEXT ? p->text : std::string(aDefault);
    if (!Seek(aKey)) return std::string(aDefault);
    ResetOnExit reset{_get};
    // Not const, unlike in the other getters, so the string can be moved out instead of copied.
    auto value = ColumnValue(_get, 0);
    std::string* v = std::get_if<std::string>(&value);
    return v ? std::move(*v) : std::string(aDefault);
}

bool SqlitePrefsStore::BeginWrite()
{
    if (_readOnly) {
        Log::Error(Format("Save file {0} is open for reading only; the write is ignored.", _path));
        return false;
    }
    // Every write path calls this, and the first one opens the transaction that the others share
    // until DoFlush ends it.
    if (_inTransaction) return true;
    // IMMEDIATE takes the write lock at once, so a competing writer is met here, before any row is
    // changed, and not halfway through a run.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportError("starting a write");
        return false;
    }
    _inTransaction = true;
    return true;
}

const SqlitePrefsStore::PendingWrite* SqlitePrefsStore::FindPending(std::string_view aKey) const
{
    // Slots from _pendingCount on are spare and still hold old keys, so searching the whole vector
    // would bring back values already written or deleted.
    for (std::size_t i = 0; i < _pendingCount; ++i)
        if (_pending[i].key == aKey) return &_pending[i];
    return nullptr;
}

void SqlitePrefsStore::DropPending(std::string_view aKey)
{
    for (std::size_t i = 0; i < _pendingCount; ++i)
        if (_pending[i].key == aKey) {
            // The last waiting one takes its place; the slot's buffers stay for the next write.
            std::swap(_pending[i], _pending[_pendingCount - 1]);
            // Dropping a from a, b, c leaves c, b and a spare slot. The order does not matter,
            // since a key waits at most once.
            --_pendingCount;
            return;
        }
}

void SqlitePrefsStore::Stage(std::string_view aKey, int aKind, int aInt, double aReal, std::string_view aText)
{
    if (_readOnly) {
        Log::Error(Format("Save file {0} is open for reading only; the write is ignored.", _path));
        return;
    }
    PendingWrite* slot = const_cast<PendingWrite*>(FindPending(aKey));
    if (!slot) {
        // Many keys at once (a whole board's save) go into the transaction in runs, so a look-up stays short.
        if (_pendingCount >= MAX_PENDING) WritePending();
        // With 32 values waiting, a 33rd key has the run written out and takes slot 0. If the
        // transaction could not begin, count and size are both 32 and the vector grows to 33.
        if (_pendingCount == _pending.size()) _pending.emplace_back();
        slot = &_pending[_pendingCount++];
        slot->key.assign(aKey);
    }
    // All fields are set, because a reused slot still holds the kind and values of its last write.
    slot->kind = aKind;
    slot->i = aInt;
    slot->real = aReal;
    slot->text.assign(aText);
}

bool SqlitePrefsStore::WritePending()
{
    // Nothing waiting means no transaction is opened, so a flush without changes does not touch
    // the file.
    if (_pendingCount == 0) return true;
    if (!BeginWrite()) return false;
    for (std::size_t i = 0; i < _pendingCount; ++i) {
        const PendingWrite& p = _pending[i];
        Upsert(p.key, p.kind, p.i, p.real, p.text);
    }
    _pendingCount = 0;
    return true;
}

void SqlitePrefsStore::Upsert(std::string_view aKey, int aKind, int aInt, double aReal, std::string_view aText)
{
    if (!BeginWrite()) return;
    ResetOnExit reset{_set};
    BindText(_set, 1, aKey);
    if (aKind == KIND_INT) sqlite3_bind_int(_set, 2, aInt);
    else if (aKind == KIND_REAL) sqlite3_bind_double(_set, 2, aReal);
    else BindText(_set, 2, aText);
    if (sqlite3_step(_set) != SQLITE_DONE) ReportError(Format("writing {0}", aKey));
}

void SqlitePrefsStore::SetInt(std::string_view aKey, int aValue) { Stage(aKey, KIND_INT, aValue, 0.0, {}); }

void SqlitePrefsStore::SetFloat(std::string_view aKey, float aValue) { Stage(aKey, KIND_REAL, 0, aValue, {}); }

void SqlitePrefsStore::SetString(std::string_view aKey, std::string_view aValue)
{
    Stage(aKey, KIND_TEXT, 0, 0.0, aValue);
}

void SqlitePrefsStore::DeleteKey(std::string_view aKey)
{
    // A value left waiting would be written after the delete and bring the key back. The delete
    // itself runs at once inside the transaction and lasts only when DoFlush commits it.
    if (!_readOnly) DropPending(aKey);
    if (!BeginWrite()) return;
    ResetOnExit reset{_delete};
    BindText(_delete, 1, aKey);
    if (sqlite3_step(_delete) != SQLITE_DONE) ReportError(Format("deleting {0}", aKey));
}

void SqlitePrefsStore::DeleteAll()
{
    // Forgets the waiting values but keeps their slots for later writes.
    if (!_readOnly) _pendingCount = 0;
    if (!BeginWrite()) return;
    if (sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) ReportError("deleting all");
}

std::vector<PrefEntry> SqlitePrefsStore::Entries() const
{
    bool complete = true;
    std::vector<PrefEntry> out = ReadRows(_db, &complete);
    if (!complete) ReportError("listing values");
    // The waiting values over the file's, still sorted by key.
    for (std::size_t i = 0; i < _pendingCount; ++i) {
        const PendingWrite& p = _pending[i];
        PrefEntry e{p.key, p.kind == KIND_INT ? std::variant<int, float, std::string>(p.i)
                         : p.kind == KIND_REAL ? std::variant<int, float, std::string>(StoredToFloat(p.real))
                                               : std::variant<int, float, std::string>(p.text)};
        // The search needs sorted entries, and inserting at the found place keeps them so for the
        // next value. With a and c in the file and b and c waiting, the list becomes a, b, c, with
        // c's waiting value.
        const auto at = std::lower_bound(out.begin(), out.end(), p.key, [](const PrefEntry& a, const std::string& k) { return a.key < k; });
        if (at != out.end() && at->key == p.key) *at = std::move(e);
        else out.insert(at, std::move(e));
    }
    return out;
}

std::string SqlitePrefsStore::IntegrityCheck() const
{
    std::string result;
    const int rc = QueryText(_db, "PRAGMA integrity_check(1)", &result);
    // A check that could not run returns SQLite's message, so a caller can treat anything but "ok"
    // as trouble. Values still waiting in memory are not covered.
    if (rc != SQLITE_OK) return sqlite3_errmsg(_db);
    return result;
}

bool SqlitePrefsStore::DoFlush()
{
    // Runs before the transaction is tested, because this call may be what opens it.
    if (!WritePending()) {
        ReportError("saving");
        return false;
    }
    if (!_inTransaction) return true;
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        _inTransaction = false;
        return true;
    }
    ReportError("saving");
    // A failed commit may have rolled the transaction back; then those writes are gone for good.
    if (sqlite3_get_autocommit(_db)) {
        _inTransaction = false;
        Log::Error(Format("Save file {0}: the unsaved changes were lost.", _path));
    }
    return false;
}
