/*
 * Keeps preferences in an ordered map whose values remember their type. A getter returns the
 * stored value only if its type matches the request, and a setter replaces both value and type.
 * Flushing writes nothing and only counts.
 */
#include "platform/MemoryPrefsStore.h"

bool MemoryPrefsStore::HasKey(std::string_view aKey) const { return _values.find(aKey) != _values.end(); }

int MemoryPrefsStore::GetInt(std::string_view aKey, int aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return aDefault;
    // Null when the key holds another type: there is no conversion, so a key set as a float gives
    // aDefault here.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : aDefault;
}

float MemoryPrefsStore::GetFloat(std::string_view aKey, float aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return aDefault;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : aDefault;
}

std::string MemoryPrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const
{
    auto it = _values.find(aKey);
    if (it == _values.end()) return std::string(aDefault);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(aDefault);
}

void MemoryPrefsStore::SetInt(std::string_view aKey, int aValue) { _values.insert_or_assign(std::string(aKey), aValue); }

void MemoryPrefsStore::SetFloat(std::string_view aKey, float aValue)
{
    _values.insert_or_assign(std::string(aKey), aValue);
}

void MemoryPrefsStore::SetString(std::string_view aKey, std::string_view aValue)
{
    _values.insert_or_assign(std::string(aKey), std::string(aValue));
}

void MemoryPrefsStore::DeleteKey(std::string_view aKey)
{
    auto it = _values.find(aKey);
    // Deleting a key that is not there does nothing.
    if (it != _values.end()) _values.erase(it);
}

void MemoryPrefsStore::DeleteAll() { _values.clear(); }

std::vector<PrefEntry> MemoryPrefsStore::Entries() const
{
    std::vector<PrefEntry> out;
    out.reserve(_values.size());
    // The result is a snapshot in key order; later changes to the store do not reach it.
    for (const auto& [key, value] : _values) out.push_back(PrefEntry{key, value});
    return out;
}

bool MemoryPrefsStore::DoFlush()
{
    ++_flushCount;
    return true;
}
