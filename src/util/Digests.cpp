/*
 * Computes MD5, SHA-1 and SHA-256 over data that arrives in pieces of any size. Update hands the
 * data to DigestFeed, which cuts it into 64-byte blocks for the class's Block; Final has DigestPad
 * send the closing one or two blocks, then writes the state words out as bytes. Between calls,
 * _length % 64 tells how many bytes wait in _buffer. Final does not reset the state, so an object
 * serves for one digest: all updates, then a single Final.
 */
#include "util/Digests.h"

#include <algorithm>
#include <cstring>

namespace {
// aBits must be 1 to 31 in both rotations, since 0 would make the opposite shift 32, which is
// undefined for a 32-bit value.
constexpr std::uint32_t RotateLeft(std::uint32_t aValue, int aBits) { return (aValue << aBits) | (aValue >> (32 - aBits)); }
constexpr std::uint32_t RotateRight(std::uint32_t aValue, int aBits) { return (aValue >> aBits) | (aValue << (32 - aBits)); }

// Shifting bytes together gives the same word on any machine and needs no alignment: 01 02 03 04
// becomes 0x01020304.
std::uint32_t LoadBigEndian(const std::uint8_t* aBytes)
{
    return (std::uint32_t{aBytes[0]} << 24) | (std::uint32_t{aBytes[1]} << 16) | (std::uint32_t{aBytes[2]} << 8) |
           std::uint32_t{aBytes[3]};
}

// The same four bytes 01 02 03 04 become 0x04030201 here.
std::uint32_t LoadLittleEndian(const std::uint8_t* aBytes)
{
    return std::uint32_t{aBytes[0]} | (std::uint32_t{aBytes[1]} << 8) | (std::uint32_t{aBytes[2]} << 16) |
           (std::uint32_t{aBytes[3]} << 24);
}

// The buffering the three share: whole 64-byte blocks go to aBlock, the rest waits in aBuffer.
template <typename BlockFn>
void DigestFeed(std::uint8_t (&aBuffer)[64], std::uint64_t& aLength, const void* aData, std::size_t aSize, BlockFn aBlock)
{
    const auto* bytes = static_cast<const std::uint8_t*>(aData);
    // Must be taken before aLength grows, as it describes the bytes left by earlier calls.
    std::size_t used = static_cast<std::size_t>(aLength % 64);
    aLength += aSize;
    // With 60 bytes waiting and 100 new ones, 4 fill the buffer, the loop below takes 64 straight
    // from the caller's data, and 32 are left waiting.
    if (used > 0) {
        const std::size_t take = std::min<std::size_t>(64 - used, aSize);
        std::memcpy(aBuffer + used, bytes, take);
        used += take;
        bytes += take;
        aSize -= take;
        // Still short of a block, and all the new data is already in the buffer.
        if (used < 64) return;
        aBlock(aBuffer);
    }
    for (; aSize >= 64; bytes += 64, aSize -= 64) aBlock(bytes);
    if (aSize > 0) std::memcpy(aBuffer, bytes, aSize);
}

// The closing padding: 0x80, zeros, then the length in bits in the last 8 bytes of a block.
template <typename BlockFn>
void DigestPad(std::uint8_t (&aBuffer)[64], std::uint64_t aLength, bool aBigEndian, BlockFn aBlock)
{
    std::size_t used = static_cast<std::size_t>(aLength % 64);
    // There is always room for this byte, because DigestFeed sends a full buffer off at once and
    // leaves at most 63 bytes.
    aBuffer[used++] = 0x80;
    // The length needs the last 8 bytes. With 55 bytes waiting, 0x80 makes 56 and one block is
    // enough; with 56 it makes 57, so this block is filled with zeros and sent, and the length
    // goes into another.
    if (used > 56) {
        std::memset(aBuffer + used, 0, 64 - used);
        aBlock(aBuffer);
        used = 0;
    }
    std::memset(aBuffer + used, 0, 56 - used);
    const std::uint64_t bits = aLength * 8;
    // Three bytes of input are 24 bits: big-endian puts 0x18 in the last byte of the block,
    // little-endian in byte 56.
    for (int i = 0; i < 8; ++i)
        aBuffer[56 + i] = static_cast<std::uint8_t>(bits >> (aBigEndian ? 56 - 8 * i : 8 * i));
    aBlock(aBuffer);
}

// One constant per step, added in Md5::Block; a change to a single entry changes the digests.
constexpr std::uint32_t MD5_SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Left rotations per step; each row serves 16 steps and repeats its four amounts.
constexpr int MD5_SHIFTS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// One constant per round, added into t1 in Sha256::Block.
constexpr std::uint32_t SHA256_ROUNDS[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
} // namespace

namespace Digests {

void Md5::Block(const std::uint8_t* aBlock)
{
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLittleEndian(aBlock + 4 * i);
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    // Four groups of 16 steps, each with its own mix f and its own word order g. The multipliers
    // are odd, so each group uses every word once; step 17 takes word (5 * 17 + 1) % 16 = 6.
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Worked out before the registers move, as it needs the old a and b. The sums wrap at 32
        // bits, which the algorithm relies on.
        const std::uint32_t next = b + RotateLeft(a + f + MD5_SINES[i] + m[g], MD5_SHIFTS[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the earlier state, rather than replacing it, chains this block to those before it.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

void Md5::Update(const void* aData, std::size_t aSize)
{
    DigestFeed(_buffer, _length, aData, aSize, [this](const std::uint8_t* b) { Block(b); });
}

std::array<std::uint8_t, 16> Md5::Final()
{
    // MD5 stores the bit length lowest byte first, unlike the two SHA digests.
    DigestPad(_buffer, _length, false, [this](const std::uint8_t* b) { Block(b); });
    std::array<std::uint8_t, 16> out{};
    // Each word goes out lowest byte first: byte 5 is _state[1] >> 8.
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(_state[i / 4] >> (8 * (i % 4)));
    return out;
}

void Sha1::Block(const std::uint8_t* aBlock)
{
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(aBlock + 4 * i);
    // Stretches the 16 input words to 80; each new word needs only earlier ones, so the loop must
    // run upwards.
    for (int i = 16; i < 80; ++i) w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3], e = _state[4];
    for (int i = 0; i < 80; ++i) {
        // The mix and the constant change every 20 steps.
        std::uint32_t f = 0, k = 0;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdcu;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6u;
        }
        const std::uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
        // Moved from e back to a so that each old value is read before it is overwritten; b is
        // rotated on its way into c.
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
}

void Sha1::Update(const void* aData, std::size_t aSize)
{
    DigestFeed(_buffer, _length, aData, aSize, [this](const std::uint8_t* b) { Block(b); });
}

std::array<std::uint8_t, 20> Sha1::Final()
{
    DigestPad(_buffer, _length, true, [this](const std::uint8_t* b) { Block(b); });
    std::array<std::uint8_t, 20> out{};
    // Highest byte first: byte 5 is _state[1] >> 16.
    for (int i = 0; i < 20; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(_state[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

void Sha256::Block(const std::uint8_t* aBlock)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(aBlock + 4 * i);
    for (int i = 16; i < 64; ++i) {
        // The last term here and in s1 is a plain shift, not a rotation, so its low bits drop out.
        const std::uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on a copy, since the old state is needed for the final addition.
    std::uint32_t v[8];
    std::memcpy(v, _state, sizeof v);
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t e = v[4];
        const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choose = (e & v[5]) ^ (~e & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choose + SHA256_ROUNDS[i] + w[i];
        const std::uint32_t a = v[0];
        const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & v[1]) ^ (a & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // These moves run from the top index down. v[4] takes the old v[3] plus t1, so it must be
        // set before v[3] is replaced.
        v[7] = v[6];
        v[6] = v[5];
        v[5] = v[4];
        v[4] = v[3] + t1;
        v[3] = v[2];
        v[2] = v[1];
        v[1] = v[0];
        v[0] = t1 + t2;
    }
    for (int i = 0; i < 8; ++i) _state[i] += v[i];
}

void Sha256::Update(const void* aData, std::size_t aSize)
{
    DigestFeed(_buffer, _length, aData, aSize, [this](const std::uint8_t* b) { Block(b); });
}

std::array<std::uint8_t, 32> Sha256::Final()
{
    // As in SHA-1, both the bit length and the output words are written highest byte first.
    DigestPad(_buffer, _length, true, [this](const std::uint8_t* b) { Block(b); });
    std::array<std::uint8_t, 32> out{};
    for (int i = 0; i < 32; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(_state[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

} // namespace Digests
