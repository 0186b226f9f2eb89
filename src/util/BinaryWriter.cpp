#include "util/BinaryWriter.h"

#include <algorithm>
#include <bit>
#include <limits>

void BinaryWriter::WriteLittleEndian(std::uint64_t aBits, int aByteCount)
{
    for (int i = 0; i < aByteCount; ++i) _bytes.push_back(static_cast<std::uint8_t>(aBits >> (8 * i)));
}

void BinaryWriter::Write(std::int32_t aValue) { WriteLittleEndian(static_cast<std::uint32_t>(aValue), 4); }

void BinaryWriter::Write(float aValue) { WriteLittleEndian(std::bit_cast<std::uint32_t>(aValue), 4); }

void BinaryWriter::Write(double aValue) { WriteLittleEndian(std::bit_cast<std::uint64_t>(aValue), 8); }

void BinaryWriter::Write7BitEncodedInt(std::int32_t aValue)
{
    // Negative counts go out as their unsigned bit pattern (five bytes), as readers of this format expect.
    auto v = static_cast<std::uint32_t>(aValue);
    while (v >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(v));
}

void BinaryWriter::Write(std::string_view aText)
{
    // A byte count beyond the 32-bit prefix cannot be read back, so such text is cut rather than mislabelled.
    const std::size_t count = std::min<std::size_t>(aText.size(), std::numeric_limits<std::int32_t>::max());
    Write7BitEncodedInt(static_cast<std::int32_t>(count));
    _bytes.insert(_bytes.end(), aText.begin(), aText.begin() + static_cast<std::ptrdiff_t>(count));
}
