#include "platform/Fields.h"

#include <algorithm>

void FieldReader::Fail(std::string_view aMessage) const { throw ContentError(Where() + ": " + std::string(aMessage)); }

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

void fields_detail::ExpectType(const nlohmann::json& aJson, nlohmann::json::value_t aType, const char* aWhat,
                               FieldReader& aReader)
{
    if (aJson.type() != aType) aReader.Fail(std::string("expected ") + aWhat + ", found " + aJson.type_name());
}

void fields_detail::ReadRecord(void* aRecord, void (*aDeclare)(void*, Fields&), const nlohmann::json& aJson,
                               FieldReader& aReader)
{
    ExpectType(aJson, nlohmann::json::value_t::object, "an object", aReader);
    JsonFieldLoader loader(aJson, aReader);
    Fields f(loader);
    aDeclare(aRecord, f);
    loader.Finish();
}

void fields_detail::CopyRecord(void* aDst, const void* aSrc, void (*aDeclare)(void*, Fields&), const FieldRemap& aRemap)
{
    FieldCollector dst, src;
    Fields fd(dst), fs(src);
    aDeclare(aDst, fd);
    aDeclare(const_cast<void*>(aSrc), fs);
    for (std::size_t i = 0; i < dst.fields.size() && i < src.fields.size(); ++i)
        if (dst.fields[i].kind == FieldKind::Authored || dst.fields[i].kind == FieldKind::Saved)
            dst.fields[i].codec->copy(dst.fields[i].ptr, src.fields[i].ptr, aRemap);
}

nlohmann::json fields_detail::WriteRecord(const void* aRecord, void (*aDeclare)(void*, Fields&))
{
    FieldCollector c;
    Fields f(c);
    aDeclare(const_cast<void*>(aRecord), f);
    nlohmann::json o = nlohmann::json::object();
    for (const auto& fi : c.fields)
        if (fi.kind == FieldKind::Authored || fi.kind == FieldKind::Saved) o[fi.name] = fi.codec->write(fi.ptr);
    return o;
}

JsonFieldLoader::JsonFieldLoader(const nlohmann::json& aObject, FieldReader& aReader, std::vector<std::string> aIgnoredKeys)
    : _object(aObject), _reader(aReader), _ignored(std::move(aIgnoredKeys))
{
}

void JsonFieldLoader::Visit(const FieldInfo& aField)
{
    if (aField.kind != FieldKind::Authored && aField.kind != FieldKind::Saved) return;
    _seen.emplace_back(aField.name);
    auto it = _object.find(aField.name);
    if (it == _object.end()) {
        if (aField.required) {
            _reader.Fail(std::string("missing required field \"") + aField.name + "\"");
        }
        return;
    }
    _reader.Push(aField.name);
    aField.codec->read(aField.ptr, *it, _reader);
    _reader.Pop();
}

void JsonFieldLoader::Finish()
{
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
        if (std::find(_ignored.begin(), _ignored.end(), key) != _ignored.end()) continue;
        _reader.Fail("unknown field \"" + key + "\"");
    }
}
