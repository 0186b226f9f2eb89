#pragma once
// MD5, SHA-1 and SHA-256, fed in pieces. The game hashes a few short texts at start (the save's records) and
// the content folder for a session record: too little to be worth loading a crypto library for.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Digests {

class Md5 {
public:
    void Update(const void* aData, std::size_t aSize);
    void Update(std::string_view aText) { Update(aText.data(), aText.size()); }
    std::array<std::uint8_t, 16> Final();

private:
    void Block(const std::uint8_t* aBlock);
    std::uint32_t _state[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::uint8_t _buffer[64] = {};
    std::uint64_t _length = 0;  // bytes
};

class Sha1 {
public:
    void Update(const void* aData, std::size_t aSize);
    void Update(std::string_view aText) { Update(aText.data(), aText.size()); }
    std::array<std::uint8_t, 20> Final();

private:
    void Block(const std::uint8_t* aBlock);
    std::uint32_t _state[5] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u, 0xc3d2e1f0u};
    std::uint8_t _buffer[64] = {};
    std::uint64_t _length = 0;
};

class Sha256 {
public:
    void Update(const void* aData, std::size_t aSize);
    void Update(std::string_view aText) { Update(aText.data(), aText.size()); }
    std::array<std::uint8_t, 32> Final();

private:
    void Block(const std::uint8_t* aBlock);
    std::uint32_t _state[8] = {0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                               0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
    std::uint8_t _buffer[64] = {};
    std::uint64_t _length = 0;
};

} // namespace Digests
