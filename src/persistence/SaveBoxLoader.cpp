/*
 * Moves a SaveBox between memory and the preference store, one plain key per field, with no prefix
 * and no integrity record. Load and Write spell the same key names separately, so a key changed in
 * one must change in the other. Load only reads; Write flushes once after the last field.
 */
#include "persistence/SaveBoxLoader.h"

#include "platform/Prefs.h"

namespace {

// A missing key leaves aField as the caller set it; a stored number counts as true only above 0.
void ReadBool(IPrefsStore& aStore, const char* aKey, bool& aField)
{
    if (aStore.HasKey(aKey)) aField = aStore.GetInt(aKey, aField ? 1 : 0) > 0;
}

void ReadInt(IPrefsStore& aStore, const char* aKey, int& aField)
{
    if (aStore.HasKey(aKey)) aField = aStore.GetInt(aKey, aField);
}

} // namespace

SaveBox SaveBoxLoader::Load(std::optional<SaveBox> aSaveBox)
{
    SaveBox box = aSaveBox.value_or(SaveBox{});
    IPrefsStore& store = Prefs::Store();
    ReadBool(store, "enableSounds", box.enableSounds);
    ReadBool(store, "enableMusic", box.enableMusic);
    ReadBool(store, "enableVibro", box.enableVibro);
    ReadInt(store, "levelIndex", box.levelIndex);
    ReadInt(store, "displayLevelIndex", box.displayLevelIndex);
    ReadInt(store, "coins", box.coins);
    ReadInt(store, "stage", box.stage);
    ReadInt(store, "displayStage", box.displayStage);
    if (store.HasKey("lastWeaponName")) box.lastWeaponName = store.GetString("lastWeaponName", box.lastWeaponName);
    if (store.HasKey("language")) box.language = store.GetString("language", box.language);
    return box;
}

void SaveBoxLoader::Write(const SaveBox& aSaveBox)
{
    IPrefsStore& store = Prefs::Store();
    store.SetInt("enableSounds", aSaveBox.enableSounds ? 1 : 0);
    store.SetInt("enableMusic", aSaveBox.enableMusic ? 1 : 0);
    store.SetInt("enableVibro", aSaveBox.enableVibro ? 1 : 0);
    store.SetInt("levelIndex", aSaveBox.levelIndex);
    store.SetInt("displayLevelIndex", aSaveBox.displayLevelIndex);
    store.SetInt("coins", aSaveBox.coins);
    store.SetInt("stage", aSaveBox.stage);
    store.SetInt("displayStage", aSaveBox.displayStage);
    // Written even when empty, since that is what clears an earlier weapon's name.
    store.SetString("lastWeaponName", aSaveBox.lastWeaponName);
    if (!aSaveBox.language.empty()) store.SetString("language", aSaveBox.language);
    store.Flush();
}
