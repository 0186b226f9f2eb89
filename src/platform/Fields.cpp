/*
 * Moves typed fields between JSON and memory by running a type's own declaration against a
 * visitor. Reading hands the declaration to a loader that looks up each declared member as it is
 * visited, then reports the members left over; writing and copying first collect the declaration
 * into a list and walk that. Errors go through the FieldReader, whose path stack supplies the
 * place and whose mode decides whether a recoverable one throws at once or is kept for later. The
 * small JSON helpers serve the header's templates.
 */
#include "platform/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <cmath>
#include <utility>

// The base class is initialised before _messages, so the text is joined while aMessages is still
// intact and the vector is moved afterwards. Messages "a" and "b" give "a\nb".
ContentError::ContentError(std::vector<std::string> aMessages)
    : std::runtime_error(
          [&] {
              std::string all;
              for (const std::string& m : aMessages) all += (all.empty() ? "" : "\n") + m;
              return all;
          }()),
      _messages(std::move(aMessages))
{
}

nlohmann::json ParseContentJson(std::string_view aText, const std::string& aFile)
{
    // Thrown out of the parser callback to stop the parse midway; a separate type keeps it apart
    // from the library's syntax errors.
    struct TooDeep {};
    const nlohmann::json::parser_callback_t limit = [](int aDepth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (aDepth > MAX_CONTENT_JSON_DEPTH) throw TooDeep{};
        // Returning false would make the parser discard the value.
        return true;
    };
    try {
        return nlohmann::json::parse(aText.begin(), aText.end(), limit);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(aFile + ": not valid JSON: " + e.what());
    } catch (const TooDeep&) {
        throw ContentError(aFile + ": nested deeper than " + std::to_string(MAX_CONTENT_JSON_DEPTH) + " levels");
    }
}

std::string FieldRange::Describe() const
{
    // Whole numbers print without decimals (100, not 100.000000); the 1e15 limit also keeps the
    // cast within long long. Others use the JSON form, such as 0.5. Callers pass finite bounds, as
    // infinite ones are filtered out below.
    auto number = [](double aValue) {
        if (aValue == std::floor(aValue) && std::fabs(aValue) < 1e15) return std::to_string(static_cast<long long>(aValue));
        return nlohmann::json(aValue).dump();
    };
    const bool low = min > -std::numeric_limits<double>::infinity();
    const bool high = max < std::numeric_limits<double>::infinity();
    if (low && high) return "from " + number(min) + " to " + number(max);
    if (low) return "at least " + number(min);
    if (high) return "at most " + number(max);
    return "any number";
}

void FieldReader::Fail(std::string_view aMessage) const { throw ContentError(Where() + ": " + std::string(aMessage)); }

void FieldReader::Report(std::string_view aMessage)
{
    if (!_collect) Fail(aMessage);
    _errors.push_back(Where() + ": " + std::string(aMessage));
}

void FieldReader::Note(std::string aMessage)
{
    // Adds no Where(): the message already carries its place, and a second prefix would name the
    // outer field.
    if (!_collect) throw ContentError(aMessage);
    _errors.push_back(std::move(aMessage));
}

void FieldReader::ThrowCollected()
{
    if (_errors.empty()) return;
    // The exchange empties the list before throwing, so a later call does not raise the same
    // errors again.
    throw ContentError(std::exchange(_errors, {}));
}

// With file "a.json" and segments items, 2, price this gives "a.json: /items/2/price"; an empty
// path gives "a.json: /".
std::string FieldReader::Where() const
{
    std::string w = file.empty() ? std::string("<content>") : file;
    w += ": /";
    for (std::size_t i = 0; i < _path.size(); ++i) {
        if (i) w += '/';
        w += _path[i];
    }
    return w;
}

void fields_detail::ExpectType(const nlohmann::json& aJson, JsonType aType, const char* aWhat, FieldReader& aReader)
{
    using V = nlohmann::json::value_t;
    V want = V::null;
    switch (aType) {
    case JsonType::Boolean: want = V::boolean; break;
    case JsonType::String: want = V::string; break;
    case JsonType::Array: want = V::array; break;
    case JsonType::Object: want = V::object; break;
    }
    if (aJson.type() != want) aReader.Fail(std::string("expected ") + aWhat + ", found " + aJson.type_name());
}

bool fields_detail::JsonIsNull(const nlohmann::json& aJson) { return aJson.is_null(); }
bool fields_detail::JsonIsString(const nlohmann::json& aJson) { return aJson.is_string(); }
bool fields_detail::JsonIsNumber(const nlohmann::json& aJson) { return aJson.is_number(); }
// Goes by how the number was written: 3 passes, 3.0 is a float and does not.
bool fields_detail::JsonIsInteger(const nlohmann::json& aJson) { return aJson.is_number_integer(); }
std::size_t fields_detail::JsonSize(const nlohmann::json& aJson) { return aJson.size(); }
// The library does not check this index, so it must be below JsonSize.
const nlohmann::json& fields_detail::JsonAt(const nlohmann::json& aArray, std::size_t aIndex) { return aArray[aIndex]; }
void fields_detail::JsonSetNull(nlohmann::json& aOut) { aOut = nullptr; }
void fields_detail::JsonSetArray(nlohmann::json& aOut) { aOut = nlohmann::json::array(); }

nlohmann::json& fields_detail::JsonAppend(nlohmann::json& aArray)
{
    // The returned reference holds until the next append, which may move the elements; fill it
    // before appending again.
    aArray.push_back(nullptr);
    return aArray.back();
}

template <class T>
T fields_detail::JsonGet(const nlohmann::json& aJson)
{
    return aJson.get<T>();
}

template <class T>
void fields_detail::JsonSet(nlohmann::json& aOut, const T& aValue)
{
    aOut = aValue;
}

// Every type the header's traits may ask for.
#define FB_FIELDS_JSON_VALUE(T)                                              \
    template T fields_detail::JsonGet<T>(const nlohmann::json&);           \
    template void fields_detail::JsonSet<T>(nlohmann::json&, const T&);
// The header only declares these templates, so a type absent from this list compiles but fails to
// link. long and long long are distinct types even where their sizes match.
FB_FIELDS_JSON_VALUE(bool)
FB_FIELDS_JSON_VALUE(char)
FB_FIELDS_JSON_VALUE(signed char)
FB_FIELDS_JSON_VALUE(unsigned char)
FB_FIELDS_JSON_VALUE(short)
FB_FIELDS_JSON_VALUE(unsigned short)
FB_FIELDS_JSON_VALUE(int)
FB_FIELDS_JSON_VALUE(unsigned int)
FB_FIELDS_JSON_VALUE(long)
FB_FIELDS_JSON_VALUE(unsigned long)
FB_FIELDS_JSON_VALUE(long long)
FB_FIELDS_JSON_VALUE(unsigned long long)
FB_FIELDS_JSON_VALUE(float)
FB_FIELDS_JSON_VALUE(double)
FB_FIELDS_JSON_VALUE(long double)
FB_FIELDS_JSON_VALUE(std::string)
#undef FB_FIELDS_JSON_VALUE

void fields_detail::ReadRecord(void* aRecord, void (*aDeclare)(void*, Fields&), const nlohmann::json& aJson,
                               FieldReader& aReader)
{
    ExpectType(aJson, JsonType::Object, "an object", aReader);
    JsonFieldLoader loader(aJson, aReader);
    Fields f(loader);
    aDeclare(aRecord, f);
    // Must follow the declaration: it compares the object's keys with the names visited so far.
    loader.Finish();
}

// Pairs fields by position, so the declaration must list the same fields in the same order for
// both records, whatever their state.
void fields_detail::CopyRecord(void* aDst, const void* aSrc, void (*aDeclare)(void*, Fields&), const FieldRemap& aRemap)
{
    FieldCollector dst, src;
    Fields fd(dst), fs(src);
    aDeclare(aDst, fd);
    // The declaration needs a mutable record; the source's pointers are then only read from.
    aDeclare(const_cast<void*>(aSrc), fs);
    for (std::size_t i = 0; i < dst.fields.size() && i < src.fields.size(); ++i)
        if (dst.fields[i].kind == FieldKind::Authored || dst.fields[i].kind == FieldKind::Saved)
            dst.fields[i].codec->copy(dst.fields[i].ptr, src.fields[i].ptr, aRemap);
}

void fields_detail::WriteRecord(const void* aRecord, void (*aDeclare)(void*, Fields&), nlohmann::json& aOut)
{
    FieldCollector c;
    Fields f(c);
    aDeclare(const_cast<void*>(aRecord), f);
    nlohmann::json o = nlohmann::json::object();
    for (const auto& fi : c.fields)
        if (fi.kind == FieldKind::Authored || fi.kind == FieldKind::Saved) fi.codec->write(fi.ptr, o[fi.name]);
    // Assigned last, so aOut keeps its old value until all fields are written.
    aOut = std::move(o);
}

// Keeps references to the object and the reader, so both must outlive the loader.
JsonFieldLoader::JsonFieldLoader(const nlohmann::json& aObject, FieldReader& aReader, std::vector<std::string> aIgnoredKeys)
    : _object(aObject), _reader(aReader), _ignored(std::move(aIgnoredKeys))
{
}

void JsonFieldLoader::Visit(const FieldInfo& aField)
{
    if (aField.kind != FieldKind::Authored && aField.kind != FieldKind::Saved) return;
    // Recorded before the lookup and the read, so a member that fails to read is not reported as
    // unknown too.
    _seen.emplace_back(aField.name);
    auto it = _object.find(aField.name);
    if (it == _object.end()) {
        if (aField.required) _reader.Report(std::string("missing required field \"") + aField.name + "\"");
        // An absent member leaves the field's current value, which acts as the default.
        return;
    }
    // A read that throws leaves its segments on the path. If items fails at /items/2/price,
    // cutting back to this depth makes the next field's errors start from the right place.
    const std::size_t depth = _reader.Depth();
    _reader.Push(aField.name);
    try {
        aField.codec->read(aField.ptr, *it, _reader);
        // Checks the JSON number rather than the converted field, which has already been assigned
        // by then.
        if (aField.range.IsBounded()) CheckRange(aField, *it);
    } catch (const ContentError& e) {
        // A collecting load notes the field and goes on with the next one.
        if (!_reader.IsCollecting()) throw;
        for (const std::string& m : e.messages()) _reader.Note(m);
    }
    _reader.TruncateTo(depth);
}

void JsonFieldLoader::CheckRange(const FieldInfo& aField, const nlohmann::json& aValue)
{
    auto check = [&](const nlohmann::json& aNumber) {
        if (aNumber.is_number() && !aField.range.Admits(aNumber.get<double>()))
            _reader.Report(aNumber.dump() + " is out of range: must be " + aField.range.Describe());
    };
    if (!aValue.is_array()) {
        check(aValue);
        return;
    }
    // Pushes the index so the error names the element: with a range of 0 to 100, [10, 150] reports
    // 150 at index 1.
    for (std::size_t i = 0; i < aValue.size(); ++i) {
        _reader.Push(std::to_string(i));
        check(aValue[i]);
        _reader.Pop();
    }
}

void JsonFieldLoader::Finish()
{
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
        if (std::find(_ignored.begin(), _ignored.end(), key) != _ignored.end()) continue;
        _reader.Report("unknown field \"" + key + "\"");
    }
}
