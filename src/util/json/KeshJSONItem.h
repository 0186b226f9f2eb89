#pragma once
// Base of the JSON value model: every value is held as text, read and written through typed accessors, and
// knows its JSON text and binary forms. Kinds are not stored; they follow from the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class BinaryWriter;

// The tag byte before each node of the binary form.
enum class KeshJSONBinaryTag : std::uint8_t {
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};

class KeshJSONItem {
public:
    virtual ~KeshJSONItem() = default;

    // The text; empty when no value was ever set.
    std::string Value() const { return _value.value_or(std::string()); }
    void SetValue(std::string aValue) { _value = std::move(aValue); }
    bool HasValue() const { return _value.has_value(); }

    // Text that does not read as the kind gives its zero (false for a bool).
    int AsInt() const;
    void SetAsInt(int aValue);
    float AsFloat() const;
    void SetAsFloat(float aValue);
    double AsDouble() const;
    void SetAsDouble(double aValue);
    bool AsBool() const;
    void SetAsBool(bool aValue);
    // Blank-separated numbers ("1 2", "1 2 3", x y z w, r g b a); missing numbers read as zero (w and a as 1).
    Vector2 AsVector2() const;
    void SetAsVector2(Vector2 aValue);
    Vector3 AsVector3() const;
    void SetAsVector3(Vector3 aValue);
    Quaternion AsQuaternion() const;
    void SetAsQuaternion(Quaternion aValue);
    Color AsColor() const;
    void SetAsColor(Color aValue);

    virtual std::string ToString() const = 0;
    // aPrefix indents nested items.
    virtual std::string Export(std::string_view aPrefix) const = 0;
    virtual void Serialize(BinaryWriter& aWriter) const = 0;

    // Quotes, backslashes and the \b \f \n \r \t controls get a backslash; everything else is copied as it is.
    static std::string Escape(std::string_view aText);

protected:
    std::optional<std::string> _value;
};
