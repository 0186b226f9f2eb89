/*
 * Checks that the settings and progress record is read from and written to the store field by
 * field. Write puts each field under its own name and flushes once. Load starts from a given
 * record, or from the defaults, and replaces only the fields whose keys exist.
 */
#include <gtest/gtest.h>

#include "support/MemoryStoreFixture.h"

#include "persistence/SaveBoxLoader.h"
#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"

namespace {

using SaveBoxLoaderTest = MemoryStoreTest;

} // namespace

TEST_F(SaveBoxLoaderTest, NothingStoredGivesTheDefaults)
{
    const SaveBox box = SaveBoxLoader::Load();
    EXPECT_TRUE(box.enableSounds);
    EXPECT_TRUE(box.enableMusic);
    EXPECT_TRUE(box.enableVibro);
    EXPECT_EQ(box.stage, 1);
    EXPECT_EQ(box.displayLevelIndex, 1);
    EXPECT_EQ(box.displayStage, 0);
    EXPECT_EQ(box.levelIndex, 0);
    EXPECT_EQ(box.coins, 0);
    EXPECT_EQ(box.lastWeaponName, "");
    // Loading must not write the defaults back.
    EXPECT_TRUE(_store->Entries().empty());
}

TEST_F(SaveBoxLoaderTest, WriteStoresEveryFieldUnderItsNameAndFlushes)
{
    SaveBox box = SaveBoxLoader::Load();
    box.enableMusic = false;
    box.stage = 4;
    box.displayStage = 3;
    box.lastWeaponName = "Crossbow";
    SaveBoxLoader::Write(box);
    EXPECT_EQ(_store->FlushCount(), 1);
    // One entry for each of the nine fields, so these keys carry no hash records.
    EXPECT_EQ(_store->Entries().size(), 9u);
    // The fallback of -1 tells a missing key apart from a stored false.
    EXPECT_EQ(_store->GetInt("enableMusic", -1), 0);
    EXPECT_EQ(_store->GetInt("enableSounds", -1), 1);
    EXPECT_EQ(_store->GetInt("stage", -1), 4);
    EXPECT_EQ(_store->GetString("lastWeaponName", ""), "Crossbow");

    const SaveBox back = SaveBoxLoader::Load();
    EXPECT_FALSE(back.enableMusic);
    EXPECT_EQ(back.stage, 4);
    EXPECT_EQ(back.displayStage, 3);
    EXPECT_EQ(back.lastWeaponName, "Crossbow");
}

TEST_F(SaveBoxLoaderTest, FieldsWithoutAKeyKeepTheGivenRecordsValues)
{
    _store->SetInt("stage", 7);
    SaveBox given;
    given.coins = 55;
    given.enableVibro = false;
    const SaveBox box = SaveBoxLoader::Load(given);
    // Only this field has a key, so 7 replaces the given record's stage while the other fields
    // pass through.
    EXPECT_EQ(box.stage, 7);
    EXPECT_EQ(box.coins, 55);
    EXPECT_FALSE(box.enableVibro);
}
