#pragma once
// One declaration of a class's fields serves copying (Instantiate), JSON loading (content), injection and
// saving. A class lists its fields in DeclareFields(Fields&); visitors walk that list.
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"
#include "platform/TypeName.h"

class DataAsset;
class Fields;

enum class FieldKind : std::uint8_t {
    Authored,  // set by content, copied by Instantiate
    RunTime,   // state of a live object: neither loaded nor copied
    Injected,  // filled by the service container
    Saved,     // a saveable asset's field, written to the preference store
};

// Thrown by content loading; the text names the file and the JSON path. A load that collects its errors
// throws one carrying all of them, one per line of what().
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& aMessage) : std::runtime_error(aMessage), _messages{aMessage} {}
    explicit ContentError(std::vector<std::string> aMessages);
    const std::vector<std::string>& messages() const { return _messages; }

private:
    std::vector<std::string> _messages;
};

// Content files nest no deeper than this: every reader after the parser may recurse by level, and a
// file nested deeper is refused while it is parsed, before anything walks it.
constexpr int MAX_CONTENT_JSON_DEPTH = 256;

// Parses a content file's text; a syntax error or nesting past MAX_CONTENT_JSON_DEPTH is a ContentError
// naming aFile.
nlohmann::json ParseContentJson(std::string_view aText, const std::string& aFile);

// Where copied references inside a copied tree point to.
struct FieldRemap {
    std::unordered_map<const EngineObject*, EngineObject*> map;
    EngineObject* Find(const EngineObject* aSource) const
    {
        auto it = map.find(aSource);
        return it == map.end() ? nullptr : it->second;
    }
};

// Where a number field's value (or every number of an array field) must lie; content outside is an error
// like a wrong type. Declared with the field, so the rule sits beside what it guards.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    static constexpr FieldRange AtLeast(double aMin) { return {aMin, std::numeric_limits<double>::infinity()}; }
    static constexpr FieldRange Between(double aMin, double aMax) { return {aMin, aMax}; }
    static constexpr FieldRange Percent() { return {0, 100}; }
    // No bounds: any value of the type.
    static constexpr FieldRange Any() { return {}; }

    bool IsBounded() const { return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity(); }
    bool Admits(double aValue) const { return aValue >= min && aValue <= max; }
    // "at least 1", "from 0 to 100".
    std::string Describe() const;
};

// What JSON loading needs from its caller: where we are (for errors) and how names resolve.
// By default the first error throws. A collecting reader notes every error and the load goes on where it
// can (the next field, the next file); the caller throws them all at the end (ThrowCollected).
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual DataAsset* FindAsset(std::string_view aName, const std::type_info& aType) = 0;
    // A scene reference written as a path of object names ("Canvas/ControlPanel"); null when unknown.
    virtual EngineObject* FindSceneObject(std::string_view aPath, const std::type_info& aType) = 0;
    virtual bool HasTemplate(std::string_view aPathOrGuid) = 0;

    // An error the value cannot be read past: throws, naming the file and the JSON path.
    [[noreturn]] void Fail(std::string_view aMessage) const;
    // An error the load can go on after (a value out of range, an unknown member): noted when collecting.
    void Report(std::string_view aMessage);
    // A whole message naming its own place (an error caught from a nested read).
    void Note(std::string aMessage);
    std::string Where() const;
    void Push(std::string aSegment) { _path.push_back(std::move(aSegment)); }
    void Pop() { _path.pop_back(); }
    std::size_t Depth() const { return _path.size(); }
    // Back to an outer place after an error cut a nested read short.
    void TruncateTo(std::size_t aDepth) { _path.resize(std::min(aDepth, _path.size())); }

    void CollectErrors(bool aCollect) { _collect = aCollect; }
    bool IsCollecting() const { return _collect; }
    const std::vector<std::string>& Errors() const { return _errors; }
    // Throws one ContentError carrying every noted error; does nothing when there are none.
    void ThrowCollected();

    std::string file;

private:
    std::vector<std::string> _path;
    std::vector<std::string> _errors;
    bool _collect = false;
};

struct FieldCodec {
    const char* kindName;
    void (*copy)(void* aDst, const void* aSrc, const FieldRemap& aRemap);
    void (*read)(void* aDst, const nlohmann::json& aJson, FieldReader& aReader);
    void (*write)(const void* aSrc, nlohmann::json& aOut);
    const std::type_info* injectType = nullptr;
    void (*inject)(void* aField, void* aInstance) = nullptr;
    const std::type_info* valueType = nullptr;
    // Enumerations: their number and, when EnumNames lists them, their names.
    int (*enumGet)(const void* aField) = nullptr;
    void (*enumSet)(void* aField, int aValue) = nullptr;
    const char* const* enumNames = nullptr;
    int enumCount = 0;
};

struct FieldInfo {
    const char* name;
    FieldKind kind;
    bool required;
    void* ptr;
    const FieldCodec* codec;
    FieldRange range;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const FieldInfo& aField) = 0;
};

// ---- traits: how each field type copies, reads and writes --------------------------------------------

template <class T, class Enable = void>
struct FieldTraits;

template <class T>
concept HasFieldDeclaration = requires(T& t, Fields& f) { t.DeclareFields(f); };

template <class T>
const FieldCodec& CodecOf();

namespace fields_detail {
// The JSON the traits touch goes through these, defined in Fields.cpp, so that every header sees only the
// forward declaration of nlohmann::json and an ordinary component does not compile the JSON library.
enum class JsonType : std::uint8_t { Boolean, String, Array, Object };
void ExpectType(const nlohmann::json& aJson, JsonType aType, const char* aWhat, FieldReader& aReader);
bool JsonIsNull(const nlohmann::json& aJson);
bool JsonIsString(const nlohmann::json& aJson);
bool JsonIsNumber(const nlohmann::json& aJson);
bool JsonIsInteger(const nlohmann::json& aJson);
std::size_t JsonSize(const nlohmann::json& aJson);
const nlohmann::json& JsonAt(const nlohmann::json& aArray, std::size_t aIndex);
// aJson.get<T>() and aOut = aValue, for bool, the arithmetic types and std::string.
template <class T>
T JsonGet(const nlohmann::json& aJson);
template <class T>
void JsonSet(nlohmann::json& aOut, const T& aValue);
void JsonSetNull(nlohmann::json& aOut);
void JsonSetArray(nlohmann::json& aOut);
// Appends a null to an array and returns it, to be written in place.
nlohmann::json& JsonAppend(nlohmann::json& aArray);

void ReadRecord(void* aRecord, void (*aDeclare)(void*, Fields&), const nlohmann::json& aJson, FieldReader& aReader);
void CopyRecord(void* aDst, const void* aSrc, void (*aDeclare)(void*, Fields&), const FieldRemap& aRemap);
void WriteRecord(const void* aRecord, void (*aDeclare)(void*, Fields&), nlohmann::json& aOut);
const std::string& AssetName(const DataAsset* aAsset);
// The first component of a scene object that aMatch accepts (null when aObject is not a scene object).
EngineObject* ComponentMatching(EngineObject* aObject, bool (*aMatch)(EngineObject*));
bool IsSceneObject(const EngineObject* aObject);
} // namespace fields_detail

template <>
struct FieldTraits<bool> {
    static void Read(bool& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        fields_detail::ExpectType(aJson, fields_detail::JsonType::Boolean, "a boolean", aReader);
        aDst = fields_detail::JsonGet<bool>(aJson);
    }
    static void Write(const bool& aSrc, nlohmann::json& aOut) { fields_detail::JsonSet(aOut, aSrc); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (!fields_detail::JsonIsInteger(aJson)) aReader.Fail("expected an integer");
        aDst = fields_detail::JsonGet<T>(aJson);
    }
    static void Write(const T& aSrc, nlohmann::json& aOut) { fields_detail::JsonSet(aOut, aSrc); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (!fields_detail::JsonIsNumber(aJson)) aReader.Fail("expected a number");
        aDst = fields_detail::JsonGet<T>(aJson);
    }
    static void Write(const T& aSrc, nlohmann::json& aOut) { fields_detail::JsonSet(aOut, aSrc); }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        fields_detail::ExpectType(aJson, fields_detail::JsonType::String, "a string", aReader);
        aDst = fields_detail::JsonGet<std::string>(aJson);
    }
    static void Write(const std::string& aSrc, nlohmann::json& aOut) { fields_detail::JsonSet(aOut, aSrc); }
};

// Enums read as their number, or as their name where EnumNames<E> lists the names in value order.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (fields_detail::JsonIsInteger(aJson)) {
            aDst = static_cast<E>(fields_detail::JsonGet<int>(aJson));
            return;
        }
        if (fields_detail::JsonIsString(aJson)) {
            const auto s = fields_detail::JsonGet<std::string>(aJson);
            for (int i = 0; i < EnumNames<E>::count; ++i)
                if (s == EnumNames<E>::names[i]) {
                    aDst = static_cast<E>(i);
                    return;
                }
            aReader.Fail("unknown value \"" + s + "\" of " + TypeName<E>());
        }
        aReader.Fail("expected an enumeration value of " + TypeName<E>());
    }
    static void Write(const E& aSrc, nlohmann::json& aOut) { fields_detail::JsonSet(aOut, static_cast<int>(aSrc)); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Copy(std::vector<T>& aDst, const std::vector<T>& aSrc, const FieldRemap& aRemap)
    {
        aDst.resize(aSrc.size());
        for (std::size_t i = 0; i < aSrc.size(); ++i) CodecOf<T>().copy(&aDst[i], &aSrc[i], aRemap);
    }
    static void Read(std::vector<T>& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        fields_detail::ExpectType(aJson, fields_detail::JsonType::Array, "an array", aReader);
        const std::size_t n = fields_detail::JsonSize(aJson);
        aDst.clear();
        aDst.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            aReader.Push(std::to_string(i));
            CodecOf<T>().read(&aDst[i], fields_detail::JsonAt(aJson, i), aReader);
            aReader.Pop();
        }
    }
    static void Write(const std::vector<T>& aSrc, nlohmann::json& aOut)
    {
        fields_detail::JsonSetArray(aOut);
        for (const auto& v : aSrc) CodecOf<T>().write(&v, fields_detail::JsonAppend(aOut));
    }
};

// Checked handles: copied handles into the copied tree point at the copy; JSON gives an object path.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Copy(Ref<T>& aDst, const Ref<T>& aSrc, const FieldRemap& aRemap)
    {
        T* target = aSrc.GetEvenIfDestroyed();
        const EngineObject* o = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            o = target;
        } else {
            o = dynamic_cast<const EngineObject*>(target);
        }
        if (EngineObject* mapped = o ? aRemap.Find(o) : nullptr) {
            if constexpr (std::is_base_of_v<EngineObject, T>) {
                aDst = Ref<T>(static_cast<T*>(mapped));
            } else {
                aDst = Ref<T>(dynamic_cast<T*>(mapped));
            }
        } else {
            aDst = aSrc;
        }
    }
    static void Read(Ref<T>& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (fields_detail::JsonIsNull(aJson)) {
            aDst = nullptr;
            return;
        }
        fields_detail::ExpectType(aJson, fields_detail::JsonType::String, "an object path", aReader);
        const auto path = fields_detail::JsonGet<std::string>(aJson);
        EngineObject* o = aReader.FindSceneObject(path, typeid(T));
        T* t = dynamic_cast<T*>(o);
        if (!t && o && fields_detail::IsSceneObject(o))
            t = dynamic_cast<T*>(fields_detail::ComponentMatching(o, [](EngineObject* c) { return dynamic_cast<T*>(c) != nullptr; }));
        if (!t) aReader.Fail("no " + TypeName<T>() + " at \"" + path + "\"");
        aDst = Ref<T>(t);
    }
    static void Write(const Ref<T>& aSrc, nlohmann::json& aOut)
    {
        const T* t = aSrc.Get();
        const EngineObject* o = nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            o = t;
        } else {
            o = dynamic_cast<const EngineObject*>(t);
        }
        if (o) {
            fields_detail::JsonSet(aOut, o->GetName());
        } else {
            fields_detail::JsonSetNull(aOut);
        }
    }
};

// Data assets by name; they are shared, so a copy points at the same asset.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<DataAsset, std::remove_const_t<T>>>> {
    static void Read(T*& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        if (fields_detail::JsonIsNull(aJson)) {
            aDst = nullptr;
            return;
        }
        fields_detail::ExpectType(aJson, fields_detail::JsonType::String, "an asset name", aReader);
        const auto name = fields_detail::JsonGet<std::string>(aJson);
        DataAsset* a = aReader.FindAsset(name, typeid(std::remove_const_t<T>));
        auto* t = dynamic_cast<T*>(a);
        if (!t) aReader.Fail("no asset of type " + TypeName<std::remove_const_t<T>>() + " named \"" + name + "\"");
        aDst = t;
    }
    static void Write(T* const& aSrc, nlohmann::json& aOut)
    {
        if (aSrc) {
            fields_detail::JsonSet(aOut, fields_detail::AssetName(aSrc));
        } else {
            fields_detail::JsonSetNull(aOut);
        }
    }
};

// Plain records that declare their own fields (links, entries of tables).
template <class T>
struct FieldTraits<T, std::enable_if_t<HasFieldDeclaration<T> && !std::is_base_of_v<EngineObject, T>>> {
    static void Declare(void* aRecord, Fields& aFields) { static_cast<T*>(aRecord)->DeclareFields(aFields); }
    static void Copy(T& aDst, const T& aSrc, const FieldRemap& aRemap)
    {
        fields_detail::CopyRecord(&aDst, &aSrc, &Declare, aRemap);
    }
    static void Read(T& aDst, const nlohmann::json& aJson, FieldReader& aReader)
    {
        fields_detail::ReadRecord(&aDst, &Declare, aJson, aReader);
    }
    static void Write(const T& aSrc, nlohmann::json& aOut) { fields_detail::WriteRecord(&aSrc, &Declare, aOut); }
};

// A service the container fills by type when the owner injects itself.
template <class T>
class Inject {
public:
    T* Get() const
    {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return _ref.Get();
        } else {
            return _ptr;
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* aValue)
    {
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            _ref = Ref<T>(aValue);
        } else {
            _ptr = aValue;
        }
    }

private:
    Ref<T> _ref;
    T* _ptr = nullptr;
};

template <class T>
struct FieldTraits<Inject<T>> {
    static void Read(Inject<T>&, const nlohmann::json&, FieldReader& aReader) { aReader.Fail("injected fields are not content"); }
    static void Write(const Inject<T>&, nlohmann::json& aOut) { fields_detail::JsonSetNull(aOut); }
};

// ---- codec assembly ------------------------------------------------------------------------------------

namespace fields_detail {
template <class T>
concept TraitsCopy = requires(T& d, const T& s, const FieldRemap& r) { FieldTraits<T>::Copy(d, s, r); };

template <class T>
void CopyValue(void* aDst, const void* aSrc, const FieldRemap& aRemap)
{
    if constexpr (TraitsCopy<T>) {
        FieldTraits<T>::Copy(*static_cast<T*>(aDst), *static_cast<const T*>(aSrc), aRemap);
    } else {
        *static_cast<T*>(aDst) = *static_cast<const T*>(aSrc);
    }
}
template <class T>
void ReadValue(void* aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    FieldTraits<T>::Read(*static_cast<T*>(aDst), aJson, aReader);
}
template <class T>
void WriteValue(const void* aSrc, nlohmann::json& aOut)
{
    FieldTraits<T>::Write(*static_cast<const T*>(aSrc), aOut);
}
template <class T>
struct InjectTarget {
    using type = void;
};
template <class T>
struct InjectTarget<Inject<T>> {
    using type = T;
};
template <class T>
void InjectValue(void* aField, void* aInstance)
{
    using Target = typename InjectTarget<T>::type;
    if constexpr (!std::is_void_v<Target>) static_cast<T*>(aField)->Set(static_cast<Target*>(aInstance));
}
} // namespace fields_detail

namespace fields_detail {
template <class T>
int EnumGet(const void* aField)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(*static_cast<const T*>(aField));
    } else {
        return 0;
    }
}
template <class T>
void EnumSet(void* aField, int aValue)
{
    if constexpr (std::is_enum_v<T>) *static_cast<T*>(aField) = static_cast<T>(aValue);
}
template <class T>
constexpr const char* const* EnumNameList()
{
    if constexpr (std::is_enum_v<T>) {
        return EnumNames<T>::names;
    } else {
        return nullptr;
    }
}
template <class T>
constexpr int EnumNameCount()
{
    if constexpr (std::is_enum_v<T>) {
        return EnumNames<T>::count;
    } else {
        return 0;
    }
}
} // namespace fields_detail

template <class T>
const FieldCodec& CodecOf()
{
    using Target = typename fields_detail::InjectTarget<T>::type;
    static const FieldCodec codec{
        TypeName<T>().c_str(),
        &fields_detail::CopyValue<T>,
        &fields_detail::ReadValue<T>,
        &fields_detail::WriteValue<T>,
        std::is_void_v<Target> ? nullptr : &typeid(std::conditional_t<std::is_void_v<Target>, int, Target>),
        std::is_void_v<Target> ? nullptr : &fields_detail::InjectValue<T>,
        &typeid(T),
        std::is_enum_v<T> ? &fields_detail::EnumGet<T> : nullptr,
        std::is_enum_v<T> ? &fields_detail::EnumSet<T> : nullptr,
        fields_detail::EnumNameList<T>(),
        fields_detail::EnumNameCount<T>(),
    };
    return codec;
}

// ---- the declaration front end --------------------------------------------------------------------------

class Fields {
public:
    explicit Fields(FieldVisitor& aVisitor) : _visitor(aVisitor) {}

    // Content may leave it out (the value set in code is the default). A range bounds a number field, or
    // every number of an array field.
    template <class T>
    Fields& Authored(const char* aName, T& aField, FieldRange aRange = FieldRange::Any())
    {
        _visitor.Visit(FieldInfo{aName, FieldKind::Authored, false, &aField, &CodecOf<T>(), aRange});
        return *this;
    }
    // Content must give it.
    template <class T>
    Fields& Required(const char* aName, T& aField, FieldRange aRange = FieldRange::Any())
    {
        _visitor.Visit(FieldInfo{aName, FieldKind::Authored, true, &aField, &CodecOf<T>(), aRange});
        return *this;
    }
    template <class T>
    Fields& RunTime(const char* aName, T& aField)
    {
        _visitor.Visit(FieldInfo{aName, FieldKind::RunTime, false, &aField, &CodecOf<T>(), FieldRange::Any()});
        return *this;
    }
    template <class T>
    Fields& Injected(Inject<T>& aField)
    {
        _visitor.Visit(FieldInfo{"", FieldKind::Injected, false, &aField, &CodecOf<Inject<T>>(), FieldRange::Any()});
        return *this;
    }
    // A saveable asset's field, stored under the asset's name + "_" + aKey.
    template <class T>
    Fields& Saved(const char* aKey, T& aField, FieldRange aRange = FieldRange::Any())
    {
        _visitor.Visit(FieldInfo{aKey, FieldKind::Saved, false, &aField, &CodecOf<T>(), aRange});
        return *this;
    }

private:
    FieldVisitor& _visitor;
};

// Collects a declaration into a list (copying zips two such lists).
class FieldCollector final : public FieldVisitor {
public:
    void Visit(const FieldInfo& aField) override { fields.push_back(aField); }
    std::vector<FieldInfo> fields;
};

// Reads a JSON object into a declaration: unknown members, missing required ones and wrong types fail.
class JsonFieldLoader final : public FieldVisitor {
public:
    JsonFieldLoader(const nlohmann::json& aObject, FieldReader& aReader, std::vector<std::string> aIgnoredKeys = {});
    void Visit(const FieldInfo& aField) override;
    // Call after the declaration ran: fails on members nobody declared.
    void Finish();

private:
    void CheckRange(const FieldInfo& aField, const nlohmann::json& aValue);

    const nlohmann::json& _object;
    FieldReader& _reader;
    std::vector<std::string> _seen;
    std::vector<std::string> _ignored;
};

// Content forms of the math types, so any declaration may use them.
#include "platform/MathFields.h"
