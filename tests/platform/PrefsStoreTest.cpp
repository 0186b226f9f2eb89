/*
 * Holds the in-memory and SQLite preference stores to one contract, then checks how batches and
 * deferrals put off commits. The contract tests run once per row of KINDS, on a fresh store that
 * the row's factory builds and the test reaches only through IPrefsStore. The batch test counts
 * flushes on a memory store, while the deferral test reads the save file over a second connection
 * to see what was really committed. Context is reset before and after the tests that use the
 * fixture or the shared Prefs store, so no state carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/PrefsBatch.h"
#include "platform/SqlitePrefsStore.h"

namespace {

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IPrefsStore>(const ScopedTempDir&)> make;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing parameter
// would be printed as raw bytes.
void PrintTo(const StoreKind& aKind, std::ostream* aOut) { *aOut << aKind.name; }

const StoreKind KINDS[] = {
    {"Memory", [](const ScopedTempDir&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite", [](const ScopedTempDir& aDir) { return SqlitePrefsStore::Open(aDir.File("save.db")); }},
};

class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override
    {
        Context::Reset();
        _store = GetParam().make(_dir);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests
        // dereference _store unchecked.
        ASSERT_NE(_store, nullptr);
    }
    void TearDown() override
    {
        // The store goes before the directory that holds its file, so the database is closed by
        // the time _dir is destroyed.
        _store.reset();
        Context::Reset();
    }
    ScopedTempDir _dir;
    std::unique_ptr<IPrefsStore> _store;
};

} // namespace

TEST_P(PrefsStoreContract, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault)
{
    IPrefsStore& s = *_store;
    s.SetInt("i", -42);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "caf\xc3\xa9");
    EXPECT_EQ(s.GetInt("i", 7), -42);
    EXPECT_EQ(s.GetFloat("f", 7.0f), 1.5f);
    EXPECT_EQ(s.GetString("s", "d"), "caf\xc3\xa9");

    // Even int and float do not convert: the stored -42 read as a float gives the default 7, not
    // -42.
    EXPECT_EQ(s.GetFloat("i", 7.0f), 7.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetInt("s", 7), 7);
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    EXPECT_FALSE(s.HasKey("missing"));

    // Writing another type replaces the value and its type.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", 7), 7);
    EXPECT_EQ(s.GetString("i", ""), "now text");
}

TEST_P(PrefsStoreContract, KeepsEdgeValuesExactly)
{
    IPrefsStore& s = *_store;
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // at it and be just "a".
    const std::string withNul("a\0b", 3);
    s.SetInt("max", 2147483647);
    s.SetInt("min", -2147483647 - 1);
    // Below the smallest normal float, about 1.18e-38, so a store that flushes such values to zero
    // fails the exact comparison.
    s.SetFloat("tiny", 1e-38f);
    s.SetFloat("third", 1.0f / 3.0f);
    s.SetString("nul", withNul);
    s.SetString("empty", "");
    s.SetInt(withNul, 5);
    EXPECT_EQ(s.GetInt("max", 0), 2147483647);
    EXPECT_EQ(s.GetInt("min", 0), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("tiny", 0), 1e-38f);
    EXPECT_EQ(s.GetFloat("third", 0), 1.0f / 3.0f);
    EXPECT_EQ(s.GetString("nul", "x"), withNul);
    // An empty string is a stored value, not an absent key, so the default "x" must not come back.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "x"), "");
    EXPECT_EQ(s.GetInt(withNul, 0), 5);
    // A store that cut keys at the zero byte would have filed the 5 under "a".
    EXPECT_FALSE(s.HasKey("a"));
}

TEST_P(PrefsStoreContract, DeletesAndListsKeysSortedWithTypes)
{
    IPrefsStore& s = *_store;
    s.SetString("b", "two");
    s.SetInt("c", 3);
    s.SetFloat("a", 0.25f);
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("gone"));

    // The keys went in as b, c, gone, a, so the order a, b, c below comes from sorting and not
    // from insertion.
    const auto entries = s.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].Type(), PrefType::Float);
    EXPECT_EQ(entries[0].ValueText(), "0.25");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].Type(), PrefType::String);
    EXPECT_EQ(entries[1].ValueText(), "two");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].Type(), PrefType::Int);

    s.DeleteAll();
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.HasKey("a"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreContract, ::testing::ValuesIn(KINDS),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(PrefsBatch, FlushesOnceAtTheEndOfTheOutermostBatchAndOnlyWhenAsked)
{
    MemoryPrefsStore store;
    {
        PrefsBatch outer(store);
        store.SetInt("a", 1);
        // Inside a batch Flush only records the request, yet it still reports success.
        EXPECT_TRUE(store.Flush());
        {
            PrefsBatch inner(store);
            store.SetInt("b", 2);
            store.Flush();
            store.Flush();
        }
        // Three requests so far, one in the outer batch and two in the inner, and ending the inner
        // one has committed nothing. They become a single flush when the outer batch ends.
        EXPECT_EQ(store.FlushCount(), 0);
        EXPECT_TRUE(store.InBatch());
    }
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_FALSE(store.InBatch());

    {
        PrefsBatch quiet(store);
        store.SetInt("c", 3);
    }
    EXPECT_EQ(store.FlushCount(), 1);

    store.Flush();
    EXPECT_EQ(store.FlushCount(), 2);
}

// What a kill would find is what a second connection reads from the file.
TEST(PrefsDeferral, WritesInsideWaitForTheNextFlushOutsideOne)
{
    Context::Reset();
    ScopedTempDir dir;
    ASSERT_TRUE(Prefs::OpenDefault(dir.Path()));
    // Yields -1 for a key that is not in the file and -2 when the file cannot be opened, so the
    // two failures stay distinguishable.
    const auto committed = [&](const char* aKey) {
        const auto reader = SqlitePrefsStore::OpenReadOnly(Prefs::SavePath(dir.Path()));
        return reader ? reader->GetInt(aKey, -1) : -2;
    };
    Prefs::Store().SetInt("money", 1);
    ASSERT_TRUE(Prefs::Store().Flush());
    {
        PrefsDeferral later;
        Prefs::Store().SetInt("money", 2);
        EXPECT_TRUE(Prefs::Store().Flush());
        {
            // A batch inside it asks for nothing either.
            PrefsBatch batch;
            Prefs::Store().SetInt("owed", 5);
            Prefs::Store().Flush();
        }
        EXPECT_TRUE(Prefs::Store().InDeferral());
        EXPECT_EQ(committed("money"), 1);
    }
    EXPECT_FALSE(Prefs::Store().InDeferral());
    EXPECT_EQ(committed("money"), 1) << "the end of a deferral commits nothing";
    EXPECT_EQ(committed("owed"), -1);
    // One flush outside the deferral commits both held writes, money as 2 and owed as 5.
    EXPECT_TRUE(Prefs::Store().Flush());
    EXPECT_EQ(committed("money"), 2);
    EXPECT_EQ(committed("owed"), 5);
    Prefs::Shutdown();
    Context::Reset();
}
