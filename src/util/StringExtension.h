#pragma once
// Small text helpers: emptiness, hex colours, readable names from identifiers, strict float reading and
// path pieces. The path helpers only cut text; they never touch the file system.
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/DataAsset.h"

class StringExtension {
public:
    // A null text counts as empty.
    static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = false);
    static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = false);

    // "#RGB", "RGBA", "RRGGBB", "#RRGGBBAA"; nothing on a bad digit or fewer than three characters.
    static std::optional<Color> HexToColor(std::string_view aHex);

    // "myVariableName" gives "My Variable Name", "max_hp" gives "Max hp".
    static std::string Nicify(std::string_view aStr);

    // Digits and at most one decimal point, nothing else (no sign, exponent or blanks): other text gives 0.
    // Empty text gives aDefaultValue.
    static float ToFloat(std::string_view aStr, float aDefaultValue = 0.0f);

    // "a/b/c" gives "a/b", "a/b/" gives "a/" (the parent keeps its trailing separator).
    static std::string Parent(std::string_view aDir);
    // The last element without its extension: "dir/file.txt" gives "file", "dir/sub/" gives "sub".
    static std::string FileOrDirectoryName(std::string_view aPath);

    // A dotted path of declared field names on a component or data asset ("stats.maxHealth" where stats is a
    // data-asset field): names before the last must be data-asset fields, which are followed. Nothing when a
    // name is unknown or the last field is not exactly a T; with aLogErrors the reason is logged as an error.
    template <class T>
    static std::optional<T> EvalAsProperty(std::string_view aStr, Component& aObj, bool aLogErrors = true)
    {
        return Cast<T>(FindProperty(aStr, &DeclareComponent, &aObj, typeid(T), aLogErrors));
    }
    template <class T>
    static std::optional<T> EvalAsProperty(std::string_view aStr, DataAsset& aObj, bool aLogErrors = true)
    {
        return Cast<T>(FindProperty(aStr, &DeclareAsset, &aObj, typeid(T), aLogErrors));
    }

private:
    static void DeclareComponent(void* aObj, Fields& aFields) { static_cast<Component*>(aObj)->DeclareFields(aFields); }
    static void DeclareAsset(void* aObj, Fields& aFields) { static_cast<DataAsset*>(aObj)->DeclareFields(aFields); }
    // The field at the end of the path when it holds exactly aType, else null.
    static const void* FindProperty(std::string_view aPath, void (*aDeclare)(void*, Fields&), void* aObj,
                                    const std::type_info& aType, bool aLogErrors);
    template <class T>
    static std::optional<T> Cast(const void* aField)
    {
        if (!aField) return std::nullopt;
        return *static_cast<const T*>(aField);
    }
};
