#pragma once
// The hashed preference store: next to each value it keeps an integrity record (key + "_hs"), the MD5
// digest of the value's text joined with a salt. A value whose record does not match is reset on reading.
#include <string>
#include <string_view>

#include "persistence/PrefValue.h"

class PrefsHelper {
public:
    // The built-in salt; a build may set another (SetSalt or $FORGEBOUND_SAVE_SALT). Never logged.
    static constexpr const char* HASH_CODE = "Q7rTm2Kx9bWe";
    static constexpr const char* HASH_SUFFIX = "_hs";
    static constexpr const char* SALT_ENVIRONMENT_VARIABLE = "FORGEBOUND_SAVE_SALT";

    // Stores without flushing. Enums are stored as their number; nothing logs an error and writes nothing.
    static void Set(std::string_view aPrefName, const PrefValue& aValue);
    // Stores (enums store no value), writes the record and flushes.
    static void Save(std::string_view aPrefName, const PrefValue& aValue);
    static void Save();

    static int GetInt(std::string_view aPrefName, int aDefaultValue);
    static bool GetBool(std::string_view aPrefName, bool aDefaultValue);
    static std::string GetString(std::string_view aPrefName, std::string_view aDefaultValue);
    static float GetFloat(std::string_view aPrefName, float aDefaultValue);
    // Deletes the value and its record.
    static void Delete(std::string_view aPrefName);
    // The value when its record matches; otherwise the value is reset (0 or "", saved) and that is returned.
    static PrefValue CheckHash(std::string_view aPrefName, const PrefValue& aValue);

    // The record a value's text must have under the current salt.
    static std::string RecordOf(std::string_view aValueText);
    static std::string RecordKey(std::string_view aPrefName);

    // A salt of 12 ASCII letters and digits; false (and the salt unchanged) for anything else.
    static bool SetSalt(std::string_view aSalt);
    static bool IsValidSalt(std::string_view aSalt);

private:
    static PrefValue Check(std::string_view aPrefName, const PrefValue& aValue, bool* aReset);
    static void WriteRecord(std::string_view aPrefName, const PrefValue& aValue);
};
