#pragma once
// Groups writes so they commit once, wholly or not at all: while any batch is open, flushes wait, and the
// end of the outermost batch does one flush when any was asked for.
#include <cstdint>

#include "platform/PrefsStore.h"

class PrefsBatch {
public:
    // On the store Prefs holds now. If Prefs switches stores before the batch ends, the end does nothing
    // (the old store was flushed when it was closed).
    PrefsBatch();
    // On a store the caller keeps alive for the batch's life.
    explicit PrefsBatch(IPrefsStore& aStore);
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    IPrefsStore* _store;
    std::uint64_t _generation;
    bool _viaPrefs;
};

// Leaves the writes made while it is open to the next flush made after it (see IPrefsStore::BeginDeferral),
// on the store Prefs holds now.
class PrefsDeferral {
public:
    PrefsDeferral();
    ~PrefsDeferral();
    PrefsDeferral(const PrefsDeferral&) = delete;
    PrefsDeferral& operator=(const PrefsDeferral&) = delete;

private:
    IPrefsStore* _store;
    std::uint64_t _generation;
};
