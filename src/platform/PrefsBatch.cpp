/*
 * Ties batch and deferral levels to object lifetime: constructors open a level and destructors
 * close it, unless Prefs has changed stores since.
 */
#include "platform/PrefsBatch.h"

#include "platform/Prefs.h"

// Store must run before Generation, as it may create a store and renumber.
PrefsBatch::PrefsBatch() : _store(&Prefs::Store()), _generation(Prefs::Generation()), _viaPrefs(true)
{
    _store->BeginBatch();
}

PrefsBatch::PrefsBatch(IPrefsStore& aStore) : _store(&aStore), _generation(0), _viaPrefs(false)
{
    _store->BeginBatch();
}

PrefsBatch::~PrefsBatch()
{
    if (_viaPrefs && Prefs::Generation() != _generation) return;
    _store->EndBatch();
}

PrefsDeferral::PrefsDeferral() : _store(&Prefs::Store()), _generation(Prefs::Generation()) { _store->BeginDeferral(); }

PrefsDeferral::~PrefsDeferral()
{
    if (Prefs::Generation() != _generation) return;
    _store->EndDeferral();
}
