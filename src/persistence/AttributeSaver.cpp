/*
 * Copies the saved fields of a data asset to and from the preference store, with the asset's own
 * DeclareFields supplying names, types and addresses through a FieldVisitor. Saving writes each
 * field as it is visited and flushes once at the end; loading first collects the fields, then
 * fills them in. SaveField and LoadField choose the stored form by the same chain of type tests,
 * so a type added to one needs its counterpart in the other. A field whose key is missing keeps
 * the value it had.
 */
#include "persistence/AttributeSaver.h"

#include "persistence/SaverUtils.h"
#include "platform/Color.h"
#include "platform/Prefs.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace {
// Keeps declaration order and copies the FieldInfo, whose ptr still points into the asset, so the
// asset must stay alive and in place until the fields are loaded.
class SavedFields final : public FieldVisitor {
public:
    void Visit(const FieldInfo& aField) override
    {
        if (aField.kind == FieldKind::Saved) fields.push_back(aField);
    }
    std::vector<FieldInfo> fields;
};

template <class T>
bool Is(const FieldInfo& aField)
{
    return aField.codec->valueType && *aField.codec->valueType == typeid(T);
}
template <class T>
T& As(const FieldInfo& aField)
{
    return *static_cast<T*>(aField.ptr);
}

// The enum's number doubles as its index into enumNames. A number outside the table is written as
// digits: with enumCount 3, a value of 7 gives "7".
std::string FieldEnumName(const FieldInfo& aField)
{
    const int v = aField.codec->enumGet(aField.ptr);
    if (aField.codec->enumNames && v >= 0 && v < aField.codec->enumCount) return aField.codec->enumNames[v];
    return std::to_string(v);
}

void SaveField(IPrefsStore& aStore, const std::string& aKey, const FieldInfo& aField)
{
    if (Is<std::string>(aField)) {
        aStore.SetString(aKey, As<std::string>(aField));
    } else if (Is<int>(aField)) {
        aStore.SetInt(aKey, As<int>(aField));
    } else if (Is<float>(aField)) {
        aStore.SetFloat(aKey, As<float>(aField));
    } else if (Is<bool>(aField)) {
        aStore.SetInt(aKey, As<bool>(aField) ? 1 : 0);
    } else if (Is<Vector2>(aField)) {
        aStore.SetString(aKey, SaverUtils::Vec2ToStr(As<Vector2>(aField)));
    } else if (Is<Vector3>(aField)) {
        aStore.SetString(aKey, SaverUtils::Vec3ToStr(As<Vector3>(aField)));
    } else if (Is<Quaternion>(aField)) {
        aStore.SetString(aKey, SaverUtils::QuaternionToStr(As<Quaternion>(aField)));
    } else if (Is<Color>(aField)) {
        // Alpha is left out of the text and LoadField sets it to 255, so a half-transparent colour
        // comes back opaque.
        const Color& c = As<Color>(aField);
        aStore.SetString(aKey, SaverUtils::ColorToStr(c.r, c.g, c.b));
    } else if (aField.codec->enumGet) {
        aStore.SetString(aKey, FieldEnumName(aField));
    } else if (Is<std::vector<float>>(aField)) {
        aStore.SetString(aKey, SaverUtils::FloatsToStr(As<std::vector<float>>(aField)));
    } else if (Is<std::vector<int>>(aField)) {
        aStore.SetString(aKey, SaverUtils::IntsToStr(As<std::vector<int>>(aField)));
    }
}

// Values go straight into the field through its pointer, so a setter such as
// IntVariable::SetValue, with its event and save, is not run.
void LoadField(const IPrefsStore& aStore, const std::string& aKey, const FieldInfo& aField)
{
    if (Is<std::string>(aField)) {
        As<std::string>(aField) = aStore.GetString(aKey, As<std::string>(aField));
    } else if (Is<int>(aField)) {
        As<int>(aField) = aStore.GetInt(aKey, As<int>(aField));
    } else if (Is<float>(aField)) {
        As<float>(aField) = aStore.GetFloat(aKey, As<float>(aField));
    } else if (Is<bool>(aField)) {
        As<bool>(aField) = aStore.GetInt(aKey, As<bool>(aField) ? 1 : 0) > 0;
    } else if (Is<Vector2>(aField)) {
        // The key is tested first, since the fallback here is an empty text to parse and not the
        // field's own value.
        if (aStore.HasKey(aKey)) As<Vector2>(aField) = SaverUtils::StrToVec2<Vector2>(aStore.GetString(aKey, ""));
    } else if (Is<Vector3>(aField)) {
        if (aStore.HasKey(aKey)) As<Vector3>(aField) = SaverUtils::StrToVec3<Vector3>(aStore.GetString(aKey, ""));
    } else if (Is<Quaternion>(aField)) {
        if (aStore.HasKey(aKey)) As<Quaternion>(aField) = SaverUtils::StrToQuaternion<Quaternion>(aStore.GetString(aKey, ""));
    } else if (Is<Color>(aField)) {
        if (!aStore.HasKey(aKey)) return;
        if (auto c = SaverUtils::StrToColor32(aStore.GetString(aKey, "")))
            As<Color>(aField) = Color(Color32{(*c)[0], (*c)[1], (*c)[2], 255});
    } else if (aField.codec->enumGet) {
        if (!aStore.HasKey(aKey)) return;
        const std::string name = aStore.GetString(aKey, "");
        // Stored by name, so enumerators can be reordered without spoiling old saves, but a
        // renamed one no longer matches.
        for (int i = 0; i < aField.codec->enumCount; ++i)
            if (name == aField.codec->enumNames[i]) {
                aField.codec->enumSet(aField.ptr, i);
                return;
            }
        // A name we don't know keeps the field as it is.
    } else if (Is<std::vector<float>>(aField)) {
        if (aStore.HasKey(aKey)) As<std::vector<float>>(aField) = SaverUtils::StrToFloats(aStore.GetString(aKey, ""));
    } else if (Is<std::vector<int>>(aField)) {
        if (aStore.HasKey(aKey)) As<std::vector<int>>(aField) = SaverUtils::StrToInts(aStore.GetString(aKey, ""));
    }
}
} // namespace

namespace {
// Writes each saved field as the declaration reaches it: a value saved on every change (money, as every
// coin lands) then costs no list and, with its key built in a kept buffer, no heap allocation.
class FieldWriter final : public FieldVisitor {
public:
    FieldWriter(IPrefsStore& aStore, const std::string& aKeyPrefix) : _store(aStore), _prefix(aKeyPrefix) {}
    void Visit(const FieldInfo& aField) override
    {
        if (aField.kind != FieldKind::Saved) return;
        static std::string key;
        key.assign(_prefix);
        key += '_';
        key += aField.name;
        SaveField(_store, key, aField);
    }

private:
    IPrefsStore& _store;
    // Held by reference: the prefix must outlive the writer, as it does within Save.
    const std::string& _prefix;
};
} // namespace

void AttributeSaver::Save(DataAsset& aObject, const std::string& aKeyPrefix)
{
    IPrefsStore& store = Prefs::Store();
    FieldWriter v(store, aKeyPrefix);
    Fields f(v);
    aObject.DeclareFields(f);
    store.Flush();
}

void AttributeSaver::Load(DataAsset& aObject, const std::string& aKeyPrefix)
{
    SavedFields v;
    Fields f(v);
    aObject.DeclareFields(f);
    const IPrefsStore& store = Prefs::Store();
    // With the prefix "money", IntVariable's field "value" is read from "money_value", the same
    // key FieldWriter builds.
    for (const auto& field : v.fields) LoadField(store, aKeyPrefix + "_" + field.name, field);
}
