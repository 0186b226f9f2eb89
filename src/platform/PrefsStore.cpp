/*
 * Implements the type dispatch and flush control shared by all stores, leaving the actual commit
 * to DoFlush. Flush consults the deferral and batch depths, while FlushNow ignores both.
 */
#include "platform/PrefsStore.h"

#include "platform/Text.h"

const char* PrefTypeName(PrefType aType)
{
    switch (aType) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "int";
}

std::string PrefEntry::ValueText() const
{
    switch (Type()) {
    case PrefType::Int: return ToText(std::get<int>(value));
    case PrefType::Float: return ToText(std::get<float>(value));
    case PrefType::String: return std::get<std::string>(value);
    }
    return {};
}

void IPrefsStore::Set(const PrefEntry& aEntry)
{
    if (const int* i = std::get_if<int>(&aEntry.value)) SetInt(aEntry.key, *i);
    else if (const float* f = std::get_if<float>(&aEntry.value)) SetFloat(aEntry.key, *f);
    else SetString(aEntry.key, std::get<std::string>(aEntry.value));
}

bool IPrefsStore::Flush()
{
    // Checked before the batch, so a deferred flush leaves no pending request behind.
    if (_deferralDepth > 0) return true;
    if (_batchDepth > 0) {
        _flushPending = true;
        return true;
    }
    return DoFlush();
}

bool IPrefsStore::FlushNow()
{
    // Clears the request so that an open batch does not flush again at its end for writes
    // committed here.
    _flushPending = false;
    return DoFlush();
}

void IPrefsStore::BeginBatch() { ++_batchDepth; }

bool IPrefsStore::EndBatch()
{
    // An unmatched end is ignored, keeping the depth from going negative.
    if (_batchDepth == 0) return true;
    if (--_batchDepth > 0 || !_flushPending) return true;
    _flushPending = false;
    return DoFlush();
}
