#pragma once
// Little-endian binary output into a byte buffer: fixed-size numbers, one-byte booleans and strings as UTF-8
// bytes behind a 7-bit variable-length byte count.
#include <cstdint>
#include <string_view>
#include <vector>

class BinaryWriter {
public:
    void Write(std::uint8_t aValue) { _bytes.push_back(aValue); }
    void Write(std::int32_t aValue);
    void Write(float aValue);
    void Write(double aValue);
    void Write(bool aValue) { _bytes.push_back(aValue ? 1 : 0); }
    // Byte count first, then the bytes as they are (the text is taken to be UTF-8 already).
    void Write(std::string_view aText);
    // Without this a literal would be written as a bool.
    void Write(const char* aText) { Write(std::string_view(aText)); }
    // Seven bits a byte, lowest first; the top bit says another byte follows.
    void Write7BitEncodedInt(std::int32_t aValue);

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }

private:
    void WriteLittleEndian(std::uint64_t aBits, int aByteCount);

    std::vector<std::uint8_t> _bytes;
};
