/*
 * Checks the layer that stores preferences together with a hash record, using an in-memory store.
 * A record sits under the key plus "_hs" and is the md5 of the value's text followed by a salt.
 * Reading recomputes that hash, and a mismatch resets the stored value. The tests write through
 * PrefsHelper, then change or inspect _store directly, which leaves the record as it was and so
 * imitates an edit from outside.
 */
#include <gtest/gtest.h>

#include "support/MemoryStoreFixture.h"

#include <algorithm>

#include "persistence/PrefsHelper.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "util/StaticFunctions.h"

namespace {

// The numbers are spelled out because the tests compare their text, such as "2", with the store
// and the record.
enum class Swap { Off = 0, Push = 1, Swap = 2 };

class PrefsHelperTest : public MemoryStoreTest {
protected:
    // Builds the expected record from HASH_CODE, which stays the same when SetSalt changes the
    // salt in use.
    static std::string Record(const std::string& aText) { return StaticFunctions::md5(aText + PrefsHelper::HASH_CODE); }
    // The fallback text cannot equal a hash, so a missing record fails the comparison.
    std::string StoredRecord(const std::string& aKey) const { return _store->GetString(aKey + "_hs", "<none>"); }
};

} // namespace

TEST_F(PrefsHelperTest, SetStoresEachTypeWithItsRecordAndDoesNotFlush)
{
    // The record covers the text of what is stored, not of what was passed in: true is kept as the
    // int 1, and its record is the hash of "1" plus the salt.
    const struct {
        const char* key;
        PrefValue value;
        PrefType storedType;
        std::string storedText;
    } cases[] = {
        {"int", 5, PrefType::Int, "5"},
        {"bool", true, PrefType::Int, "1"},
        {"false", false, PrefType::Int, "0"},
        {"enum", Swap::Swap, PrefType::Int, "2"},
        {"float", 1.5f, PrefType::Float, "1.5"},
        {"string", "sword", PrefType::String, "sword"},
    };
    for (const auto& c : cases) {
        PrefsHelper::Set(c.key, c.value);
        const auto entries = _store->Entries();
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const PrefEntry& e) { return e.key == c.key; });
        ASSERT_NE(it, entries.end()) << c.key;
        EXPECT_EQ(it->Type(), c.storedType) << c.key;
        EXPECT_EQ(it->ValueText(), c.storedText) << c.key;
        EXPECT_EQ(StoredRecord(c.key), Record(c.storedText)) << c.key;
    }
    EXPECT_EQ(_store->FlushCount(), 0);
    EXPECT_TRUE(PrefsHelper::GetBool("bool", false));
    EXPECT_FALSE(PrefsHelper::GetBool("false", true));
    EXPECT_EQ(PrefsHelper::GetInt("enum", 0), 2);
    EXPECT_EQ(PrefsHelper::GetFloat("float", 0), 1.5f);
    EXPECT_EQ(PrefsHelper::GetString("string", ""), "sword");
    EXPECT_EQ(StoredRecord("int").size(), 47u);
}

TEST_F(PrefsHelperTest, SetOfNothingLogsTheErrorAndWritesNothing)
{
    LogCapture log;
    PrefsHelper::Set("cell_3_chain", PrefValue());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown type of prefName cell_3_chain"));
    // Entries would list a record too, so an empty store shows that Set skips both, while Save
    // with nothing still writes a record.
    EXPECT_TRUE(_store->Entries().empty());
}

TEST_F(PrefsHelperTest, SaveWritesValueAndRecordAndFlushesEachTime)
{
    PrefsHelper::Save("charges_box_1", 5);
    EXPECT_EQ(_store->GetInt("charges_box_1", 0), 5);
    EXPECT_EQ(StoredRecord("charges_box_1"), Record("5"));
    EXPECT_EQ(_store->FlushCount(), 1);

    // Nothing and enums store no value, only a record: of the salt alone, and of the enum's number.
    PrefsHelper::Save("nothing", PrefValue());
    EXPECT_FALSE(_store->HasKey("nothing"));
    EXPECT_EQ(StoredRecord("nothing"), Record(""));
    PrefsHelper::Save("enum", Swap::Push);
    EXPECT_FALSE(_store->HasKey("enum"));
    EXPECT_EQ(StoredRecord("enum"), Record("1"));
    // One flush for each of the three saves, including the two that stored no value.
    EXPECT_EQ(_store->FlushCount(), 3);

    PrefsHelper::Save();
    EXPECT_EQ(_store->FlushCount(), 4);
}

TEST_F(PrefsHelperTest, AHandEditedValueReadsBackAsZeroOrEmptyAndIsRewritten)
{
    PrefsHelper::Save("cell_a_level", 5);
    _store->SetInt("cell_a_level", 7);
    // Counted after Save, which flushes itself, so the next check sees only the flush made by the
    // reset.
    const int flushes = _store->FlushCount();
    // The record belongs to "5" but the store holds 7, so the read gives 0 and not the caller's
    // default of 3.
    EXPECT_EQ(PrefsHelper::GetInt("cell_a_level", 3), 0);
    EXPECT_EQ(_store->GetInt("cell_a_level", -1), 0);
    EXPECT_EQ(StoredRecord("cell_a_level"), Record("0"));
    EXPECT_EQ(_store->FlushCount(), flushes + 1);
    EXPECT_EQ(PrefsHelper::GetInt("cell_a_level", 3), 0);  // now it verifies

    PrefsHelper::Save("cell_a_chain", "sword");
    _store->SetString("cell_a_chain", "legendary");
    EXPECT_EQ(PrefsHelper::GetString("cell_a_chain", ""), "");
    EXPECT_EQ(_store->GetString("cell_a_chain", "x"), "");
    EXPECT_EQ(StoredRecord("cell_a_chain"), Record(""));

    // A value written as another type reads as the default, which the record decides on.
    PrefsHelper::Save("charges", 4);
    _store->SetString("charges", "4");
    // The int read finds a string and falls back to 3; "3" does not match the record of "4", so
    // the result is 0.
    EXPECT_EQ(PrefsHelper::GetInt("charges", 3), 0);
    EXPECT_EQ(_store->GetInt("charges", -1), 0);
}

TEST_F(PrefsHelperTest, ATamperedFloatYieldsTheDefault)
{
    PrefsHelper::Save("volume", 0.5f);
    EXPECT_EQ(PrefsHelper::GetFloat("volume", 1.0f), 0.5f);
    _store->SetFloat("volume", 0.9f);
    // Unlike ints and strings, a float that fails the check comes back as the caller's default,
    // here 1.0, although the store is reset to 0.
    EXPECT_EQ(PrefsHelper::GetFloat("volume", 1.0f), 1.0f);
    // The reset stores the int 0 with its record.
    EXPECT_EQ(_store->GetInt("volume", -1), 0);
    EXPECT_EQ(StoredRecord("volume"), Record("0"));
}

TEST_F(PrefsHelperTest, MissingKeysGiveDefaultsExceptStringsWhichAreWrittenEmpty)
{
    EXPECT_EQ(PrefsHelper::GetInt("absent", 3), 3);
    EXPECT_TRUE(PrefsHelper::GetBool("absent", true));
    EXPECT_EQ(PrefsHelper::GetFloat("absent", 2.5f), 2.5f);
    // Reading a missing int, bool or float must leave no trace, neither a value nor a record.
    EXPECT_TRUE(_store->Entries().empty());

    // For a string the default is ignored: the read returns an empty text and stores it with a
    // matching record.
    EXPECT_EQ(PrefsHelper::GetString("absent_chain", "whatever"), "");
    EXPECT_TRUE(_store->HasKey("absent_chain"));
    EXPECT_EQ(_store->GetString("absent_chain", "x"), "");
    EXPECT_EQ(StoredRecord("absent_chain"), Record(""));
}

TEST_F(PrefsHelperTest, DeleteDropsTheValueAndItsRecord)
{
    PrefsHelper::Save("cell_b_chain", "axe");
    PrefsHelper::Save("cell_b_level", 3);
    PrefsHelper::Delete("cell_b_chain");
    PrefsHelper::Delete("cell_b_level");
    // Deleting a key that does not exist is allowed and adds nothing to the store.
    PrefsHelper::Delete("never_written");
    // Nothing is left that a save check could take for a forged value.
    EXPECT_TRUE(_store->Entries().empty());

    // Comes after the check for an empty store, because reading a missing string writes it again
    // with its record.
    EXPECT_EQ(PrefsHelper::GetString("cell_b_chain", ""), "");
    EXPECT_EQ(PrefsHelper::GetInt("cell_b_level", 0), 0);
    EXPECT_EQ(StoredRecord("cell_b_chain"), Record(""));
}

TEST_F(PrefsHelperTest, CheckHashPassesMatchingValuesAndNothingThrough)
{
    PrefsHelper::Save("k", 9);
    EXPECT_EQ(PrefsHelper::CheckHash("k", 9), PrefValue(9));
    // The value passed in is what gets checked: 8 does not match the record of 9 and turns into 0.
    EXPECT_EQ(PrefsHelper::CheckHash("k", 8), PrefValue(0));
    // Nothing is handed back as it came, without a record being needed or written.
    EXPECT_EQ(PrefsHelper::CheckHash("no_record", PrefValue()), PrefValue());
    EXPECT_FALSE(_store->HasKey("no_record"));
}

TEST_F(PrefsHelperTest, StoresWrittenWithAnotherSaltDoNotVerify)
{
    EXPECT_FALSE(PrefsHelper::SetSalt("short"));
    // This one has 12 characters, like the salt accepted below, so it is refused for its
    // characters and not its length. The record compared further down shows that a refused salt
    // leaves the old one in use.
    EXPECT_FALSE(PrefsHelper::SetSalt("has-a-dash!!"));
    PrefsHelper::Save("k", 5);
    EXPECT_TRUE(PrefsHelper::SetSalt("Abcdef123456"));
    // Changing the salt does not rewrite records that are already stored.
    EXPECT_EQ(StoredRecord("k"), Record("5"));
    EXPECT_EQ(PrefsHelper::RecordOf("5"), StaticFunctions::md5("5Abcdef123456"));
    // The stored 5 is untouched, but its record was made with the former salt, so the read resets
    // it to 0.
    EXPECT_EQ(PrefsHelper::GetInt("k", 1), 0);
}
