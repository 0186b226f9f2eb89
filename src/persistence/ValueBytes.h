#pragma once
// The byte form of one saved value, kept Base64-encoded by SavableValue. Layout: one type tag byte, then
// the payload, little-endian:
//   0x01 bool    1 byte, 0 or 1
//   0x02 int32   4 bytes, two's complement
//   0x03 float   4 bytes, IEEE 754 binary32
//   0x04 string  4-byte length, then that many bytes
//   0x05 int64   8 bytes, two's complement
//   0x06 double  8 bytes, IEEE 754 binary64
// A read fails on a wrong tag, a short or overlong payload, or a bool byte other than 0 or 1.
#include <cstdint>
#include <string>
#include <string_view>

class ValueBytes {
public:
    static std::string Write(bool aValue);
    static std::string Write(std::int32_t aValue);
    static std::string Write(float aValue);
    static std::string Write(const std::string& aValue);
    static std::string Write(std::int64_t aValue);
    static std::string Write(double aValue);

    static bool Read(std::string_view aBytes, bool& aValue);
    static bool Read(std::string_view aBytes, std::int32_t& aValue);
    static bool Read(std::string_view aBytes, float& aValue);
    static bool Read(std::string_view aBytes, std::string& aValue);
    static bool Read(std::string_view aBytes, std::int64_t& aValue);
    static bool Read(std::string_view aBytes, double& aValue);
};
