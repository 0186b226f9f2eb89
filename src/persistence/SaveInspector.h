#pragma once
// Looks inside a save without changing it: which keys the hashed store guards, which of them reading would
// reset (their integrity record does not match), and which records outlived their deleted values.
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

struct HashedKeyIssue {
    std::string key;
    std::string reason;
};

struct SaveVerification {
    std::vector<std::string> checked;
    std::vector<HashedKeyIssue> wouldReset;
    // Record keys whose value is gone: left by a deletion (older builds kept the record), never read as a
    // value, so no sign of tampering.
    std::vector<std::string> staleRecords;
};

class SaveInspector {
public:
    enum class Family { None, Int, String };

    // The kind of value a key of the game's hashed families holds: "cell_*_chain" and "timers" strings,
    // "cell_*_level", "charges_*" and "first_item_spawned" ints.
    static Family FamilyOf(std::string_view aKey);
    // Every value key to check: keys with a record, keys of the hashed families, and missing keys whose
    // record remains; sorted.
    static std::vector<std::string> HashedKeys(const IPrefsStore& aStore);
    static SaveVerification Verify(const IPrefsStore& aStore);
};
