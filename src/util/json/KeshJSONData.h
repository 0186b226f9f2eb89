#pragma once
// A single scalar of a JSON document: text, number or boolean, or a vector, rotation or colour packed into
// one value. Only integers print bare; the kind follows the text, not how the leaf was built.
#include <string>
#include <string_view>

#include "util/json/KeshJSONItem.h"

class KeshJSONData final : public KeshJSONItem {
public:
    KeshJSONData() = default;
    explicit KeshJSONData(std::string aValue) { SetValue(std::move(aValue)); }
    explicit KeshJSONData(const char* aValue) { SetValue(aValue ? std::string(aValue) : std::string()); }
    explicit KeshJSONData(int aValue) { SetAsInt(aValue); }
    explicit KeshJSONData(float aValue) { SetAsFloat(aValue); }
    explicit KeshJSONData(double aValue) { SetAsDouble(aValue); }
    explicit KeshJSONData(bool aValue) { SetAsBool(aValue); }
    explicit KeshJSONData(Vector2 aValue) { SetAsVector2(aValue); }
    explicit KeshJSONData(Vector3 aValue) { SetAsVector3(aValue); }
    explicit KeshJSONData(Quaternion aValue) { SetAsQuaternion(aValue); }
    explicit KeshJSONData(Color aValue) { SetAsColor(aValue); }

    std::string ToString() const override;
    std::string Export(std::string_view aPrefix) const override;
    // Tag byte, then the value as the first kind it passes for: int, float, double, bool, else text.
    void Serialize(BinaryWriter& aWriter) const override;

    // Whether the text is exactly what the kind would write for the value it reads as.
    bool IsInt() const;
    bool IsFloat() const;
    bool IsDouble() const;
    bool IsBool() const;
};
