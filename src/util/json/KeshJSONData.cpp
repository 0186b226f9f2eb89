/*
 * Tells what kind a JSON leaf is by a round trip: the text is read as a kind, written again
 * through a scratch leaf and compared with the original. ToString needs only the int check, to
 * choose between bare and quoted output. Serialize runs the checks in a fixed order and lets the
 * first match pick the tag and the payload.
 */
#include "util/json/KeshJSONData.h"

#include "util/BinaryWriter.h"

bool KeshJSONData::IsInt() const
{
    if (!HasValue()) return false;
    // Text such as "007" reads as 7 and comes back as "7", so it is not an int and keeps its
    // zeros.
    KeshJSONData scratch;
    scratch.SetAsInt(AsInt());
    return scratch.Value() == Value();
}

bool KeshJSONData::IsFloat() const
{
    if (!HasValue()) return false;
    KeshJSONData scratch;
    scratch.SetAsFloat(AsFloat());
    return scratch.Value() == Value();
}

bool KeshJSONData::IsDouble() const
{
    if (!HasValue()) return false;
    KeshJSONData scratch;
    scratch.SetAsDouble(AsDouble());
    return scratch.Value() == Value();
}

bool KeshJSONData::IsBool() const
{
    if (!HasValue()) return false;
    KeshJSONData scratch;
    scratch.SetAsBool(AsBool());
    return scratch.Value() == Value();
}

std::string KeshJSONData::ToString() const
{
    if (IsInt()) return Value();
    // Floats and booleans land here too: true prints with quotes around it.
    return "\"" + Escape(Value()) + "\"";
}

std::string KeshJSONData::Export(std::string_view /*aPrefix*/) const { return ToString(); }

void KeshJSONData::Serialize(BinaryWriter& aWriter) const
{
    if (IsInt()) {
        aWriter.Write(static_cast<std::uint8_t>(KeshJSONBinaryTag::IntValue));
        aWriter.Write(static_cast<std::int32_t>(AsInt()));
    } else if (IsFloat()) {
        aWriter.Write(static_cast<std::uint8_t>(KeshJSONBinaryTag::FloatValue));
        aWriter.Write(AsFloat());
    } else if (IsDouble()) {
        aWriter.Write(static_cast<std::uint8_t>(KeshJSONBinaryTag::DoubleValue));
        aWriter.Write(AsDouble());
    } else if (IsBool()) {
        aWriter.Write(static_cast<std::uint8_t>(KeshJSONBinaryTag::BoolValue));
        aWriter.Write(AsBool());
    } else {
        aWriter.Write(static_cast<std::uint8_t>(KeshJSONBinaryTag::Value));
        // The raw text goes out, without Escape; the temporary string lives until Write returns,
        // so the view stays valid.
        aWriter.Write(std::string_view(Value()));
    }
}
