/*
 * Packs single values into bytes and reads them back. Each value starts with a tag byte for its
 * type, followed by its bits in little-endian order; strings carry a length before their
 * characters. Read checks the tag and the exact size before it sets the caller's variable, so on
 * failure the variable keeps its old value.
 */
#include "persistence/ValueBytes.h"

#include <bit>

namespace {

// These numbers are part of the stored form: changing one makes bytes written earlier unreadable.
// They also keep types of equal size apart, such as a 32-bit int and a float.
enum Tag : std::uint8_t { TAG_BOOL = 1, TAG_INT32 = 2, TAG_FLOAT = 3, TAG_STRING = 4, TAG_INT64 = 5, TAG_DOUBLE = 6 };

template <class U>
void PutLittle(std::string& aOut, U aValue)
{
    // Shifting gives the same order on any machine. The int32 value 1 is stored as the tag 2
    // followed by the bytes 1, 0, 0, 0.
    for (std::size_t i = 0; i < sizeof(U); ++i) aOut += static_cast<char>((aValue >> (8 * i)) & 0xFF);
}

template <class U>
U GetLittle(std::string_view aBytes)
{
    U value = 0;
    // The caller must supply at least sizeof(U) bytes. Going through an unsigned byte first keeps
    // a char of 0x80 or more from being sign-extended over the higher bits.
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<std::uint8_t>(aBytes[i])) << (8 * i);
    return value;
}

template <class U>
std::string Tagged(Tag aTag, U aBits)
{
    std::string out(1, static_cast<char>(aTag));
    PutLittle(out, aBits);
    return out;
}

// The payload of a fixed-size value, or nothing when the tag or the size is wrong.
template <class U>
bool Fixed(std::string_view aBytes, Tag aTag, U& aBits)
{
    if (aBytes.size() != 1 + sizeof(U) || static_cast<std::uint8_t>(aBytes[0]) != aTag) return false;
    aBits = GetLittle<U>(aBytes.substr(1));
    return true;
}

} // namespace

// The type is named because the conditional yields an int, which would otherwise make the payload
// four bytes long.
std::string ValueBytes::Write(bool aValue) { return Tagged<std::uint8_t>(TAG_BOOL, aValue ? 1 : 0); }
std::string ValueBytes::Write(std::int32_t aValue) { return Tagged(TAG_INT32, static_cast<std::uint32_t>(aValue)); }
// The bit pattern is copied, not the number converted, so negative zero and infinities come back
// as they were.
std::string ValueBytes::Write(float aValue) { return Tagged(TAG_FLOAT, std::bit_cast<std::uint32_t>(aValue)); }
std::string ValueBytes::Write(std::int64_t aValue) { return Tagged(TAG_INT64, static_cast<std::uint64_t>(aValue)); }
std::string ValueBytes::Write(double aValue) { return Tagged(TAG_DOUBLE, std::bit_cast<std::uint64_t>(aValue)); }

// "ab" becomes seven bytes: the tag, the length 2 in four bytes, and the two characters. The
// length lets zero bytes inside the text survive.
std::string ValueBytes::Write(const std::string& aValue)
{
    std::string out(1, static_cast<char>(TAG_STRING));
    PutLittle(out, static_cast<std::uint32_t>(aValue.size()));
    out += aValue;
    return out;
}

bool ValueBytes::Read(std::string_view aBytes, bool& aValue)
{
    std::uint8_t bits = 0;
    // Payloads other than 0 and 1 are refused, so each bool has a single stored form.
    if (!Fixed(aBytes, TAG_BOOL, bits) || bits > 1) return false;
    aValue = bits == 1;
    return true;
}

bool ValueBytes::Read(std::string_view aBytes, std::int32_t& aValue)
{
    std::uint32_t bits = 0;
    if (!Fixed(aBytes, TAG_INT32, bits)) return false;
    aValue = static_cast<std::int32_t>(bits);
    return true;
}

bool ValueBytes::Read(std::string_view aBytes, float& aValue)
{
    std::uint32_t bits = 0;
    if (!Fixed(aBytes, TAG_FLOAT, bits)) return false;
    aValue = std::bit_cast<float>(bits);
    return true;
}

bool ValueBytes::Read(std::string_view aBytes, std::int64_t& aValue)
{
    std::uint64_t bits = 0;
    if (!Fixed(aBytes, TAG_INT64, bits)) return false;
    aValue = static_cast<std::int64_t>(bits);
    return true;
}

bool ValueBytes::Read(std::string_view aBytes, double& aValue)
{
    std::uint64_t bits = 0;
    if (!Fixed(aBytes, TAG_DOUBLE, bits)) return false;
    aValue = std::bit_cast<double>(bits);
    return true;
}

bool ValueBytes::Read(std::string_view aBytes, std::string& aValue)
{
    // Five bytes are the tag and the length, so this test must come before the length is read.
    if (aBytes.size() < 5 || static_cast<std::uint8_t>(aBytes[0]) != TAG_STRING) return false;
    const auto length = GetLittle<std::uint32_t>(aBytes.substr(1));
    // The size must match exactly, so both cut-off text and extra bytes at the end are refused.
    // Taking 5 from the known size cannot wrap, whereas adding 5 to a stored length might.
    if (aBytes.size() - 5 != length) return false;
    aValue.assign(aBytes.substr(5));
    return true;
}
