/*
 * Stores typed values in the preference store beside a salted MD5 record and checks that record
 * when a value is read. Writers go through StoreValue and WriteRecord; the getters lead to Check,
 * which compares the stored record with one computed afresh and, on a mismatch, saves a zero or
 * empty value with a new record. A read can therefore write and flush. All records share the
 * current salt, so SetSalt belongs before the first read or write: records made under another salt
 * no longer match.
 */
#include "persistence/PrefsHelper.h"

#include <cstdlib>
#include <optional>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "util/StaticFunctions.h"

namespace {

// The environment is read once per process; the rest of the salt state follows the context.
const std::optional<std::string>& EnvironmentSalt()
{
    static const std::optional<std::string> salt = []() -> std::optional<std::string> {
        const char* text = std::getenv(PrefsHelper::SALT_ENVIRONMENT_VARIABLE);
        // Unset and empty both mean no override, without a warning.
        if (!text || !*text) return std::nullopt;
        if (!PrefsHelper::IsValidSalt(text)) {
            Log::Warning(std::string(PrefsHelper::SALT_ENVIRONMENT_VARIABLE) +
                         " is not 12 ASCII letters and digits; the built-in salt is used.");
            return std::nullopt;
        }
        return std::string(text);
    }();
    return salt;
}

struct SaltState {
    std::optional<std::string> salt;
};

const std::string& Salt()
{
    auto& state = Context::Get<SaltState>();
    // Kept after the first call; a salt from SetSalt is already present here and so wins over the
    // environment and the built-in one.
    if (!state.salt) state.salt = EnvironmentSalt().value_or(PrefsHelper::HASH_CODE);
    return *state.salt;
}

// Stores the value as Set and Save do; false when the value has no stored form.
bool StoreValue(std::string_view aPrefName, const PrefValue& aValue)
{
    IPrefsStore& store = Prefs::Store();
    if (aValue.Is<int>()) store.SetInt(aPrefName, aValue.As<int>());
    else if (aValue.Is<bool>()) store.SetInt(aPrefName, aValue.As<bool>() ? 1 : 0);
    else if (aValue.Is<std::string>()) store.SetString(aPrefName, aValue.As<std::string>());
    else if (aValue.Is<float>()) store.SetFloat(aPrefName, aValue.As<float>());
    else return false;
    return true;
}

} // namespace

// Plain character ranges keep the test independent of the locale.
bool PrefsHelper::IsValidSalt(std::string_view aSalt)
{
    if (aSalt.size() != 12) return false;
    for (char c : aSalt) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

bool PrefsHelper::SetSalt(std::string_view aSalt)
{
    if (!IsValidSalt(aSalt)) return false;
    Context::Get<SaltState>().salt = std::string(aSalt);
    return true;
}

std::string PrefsHelper::RecordOf(std::string_view aValueText)
{
    std::string text(aValueText);
    text += Salt();
    return StaticFunctions::md5(text);
}

std::string PrefsHelper::RecordKey(std::string_view aPrefName)
{
    std::string key(aPrefName);
    key += HASH_SUFFIX;
    return key;
}

void PrefsHelper::WriteRecord(std::string_view aPrefName, const PrefValue& aValue)
{
    Prefs::Store().SetString(RecordKey(aPrefName), RecordOf(aValue.HashText()));
}

void PrefsHelper::Set(std::string_view aPrefName, const PrefValue& aValue)
{
    // StoreValue has no branch for PrefEnum, so the enum becomes its int first. The hashed text is
    // the same either way.
    const PrefValue value = aValue.Is<PrefEnum>() ? PrefValue(aValue.As<PrefEnum>().value) : aValue;
    if (!StoreValue(aPrefName, value)) {
        Log::Error("Unknown type of prefName " + std::string(aPrefName));
        return;
    }
    WriteRecord(aPrefName, value);
}

void PrefsHelper::Save(std::string_view aPrefName, const PrefValue& aValue)
{
    StoreValue(aPrefName, aValue);
    WriteRecord(aPrefName, aValue);
    Prefs::Store().Flush();
}

void PrefsHelper::Save() { Prefs::Store().Flush(); }

int PrefsHelper::GetInt(std::string_view aPrefName, int aDefaultValue)
{
    IPrefsStore& store = Prefs::Store();
    if (!store.HasKey(aPrefName)) return aDefaultValue;
    // Past the HasKey test a failed check gives 0, not the default: with a default of 5, a
    // mismatched record makes this store 0 and return 0.
    const PrefValue checked = CheckHash(aPrefName, store.GetInt(aPrefName, aDefaultValue));
    return checked.Is<int>() ? checked.As<int>() : 0;
}

bool PrefsHelper::GetBool(std::string_view aPrefName, bool aDefaultValue)
{
    if (!Prefs::Store().HasKey(aPrefName)) return aDefaultValue;
    // Bools are stored as ints and hash to the same "1" or "0", so the int path can check them. A
    // reset reads as false even when the default is true.
    return GetInt(aPrefName, aDefaultValue ? 1 : 0) != 0;
}

std::string PrefsHelper::GetString(std::string_view aPrefName, std::string_view aDefaultValue)
{
    const PrefValue checked = CheckHash(aPrefName, Prefs::Store().GetString(aPrefName, aDefaultValue));
    return checked.Is<std::string>() ? checked.As<std::string>() : std::string();
}

float PrefsHelper::GetFloat(std::string_view aPrefName, float aDefaultValue)
{
    IPrefsStore& store = Prefs::Store();
    if (!store.HasKey(aPrefName)) return aDefaultValue;
    // The flag is needed because Check returns an int 0 on a reset; unlike GetInt, this then
    // answers with the default.
    bool reset = false;
    const PrefValue checked = Check(aPrefName, store.GetFloat(aPrefName, aDefaultValue), &reset);
    if (reset || !checked.Is<float>()) return aDefaultValue;
    return checked.As<float>();
}

void PrefsHelper::Delete(std::string_view aPrefName)
{
    IPrefsStore& store = Prefs::Store();
    if (store.HasKey(aPrefName)) store.DeleteKey(aPrefName);
    // A record without its value would only look like tampering to anyone checking the save.
    const std::string record = RecordKey(aPrefName);
    if (store.HasKey(record)) store.DeleteKey(record);
}

PrefValue PrefsHelper::CheckHash(std::string_view aPrefName, const PrefValue& aValue)
{
    bool reset = false;
    return Check(aPrefName, aValue, &reset);
}

PrefValue PrefsHelper::Check(std::string_view aPrefName, const PrefValue& aValue, bool* aReset)
{
    // A missing record reads as "", which equals no digest, so a value without a record is reset
    // too.
    const std::string stored = Prefs::Store().GetString(RecordKey(aPrefName), "");
    if (stored == RecordOf(aValue.HashText())) return aValue;
    if (aValue.IsNothing()) return aValue;
    *aReset = true;
    if (aValue.Is<std::string>()) {
        // Save also writes a matching record, so the replacement passes the next check.
        Save(aPrefName, std::string());
        return std::string();
    }
    Save(aPrefName, 0);
    return 0;
}
