/*
 * Walks the chunks of a WAVE file to find its format and the size of its samples. Read checks the
 * outer header, then hops from chunk to chunk until it meets the data chunk, which ends the
 * search. The format chunk must come first, because the data is judged against it.
 */
#include "platform/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

std::uint32_t U32(const unsigned char* aBytes)
{
    // Little-endian whatever the host: 44 AC 00 00 in hex is 44100.
    return static_cast<std::uint32_t>(aBytes[0]) | (static_cast<std::uint32_t>(aBytes[1]) << 8) |
           (static_cast<std::uint32_t>(aBytes[2]) << 16) | (static_cast<std::uint32_t>(aBytes[3]) << 24);
}
std::uint16_t U16(const unsigned char* aBytes)
{
    return static_cast<std::uint16_t>(aBytes[0] | (aBytes[1] << 8));
}

std::optional<WavInfo> WavFail(std::string* aError, const char* aWhy)
{
    if (aError) *aError = aWhy;
    return std::nullopt;
}

} // namespace

std::optional<WavInfo> WavInfo::Read(const std::string& aPath, std::string* aError)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return WavFail(aError, "cannot be opened");
    in.seekg(0, std::ios::end);
    const long long fileSize = static_cast<long long>(in.tellg());
    in.seekg(0, std::ios::beg);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return WavFail(aError, "is too short");
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return WavFail(aError, "is not a RIFF WAVE file");

    WavInfo info;
    bool haveFormat = false;
    // Offsets are 64-bit, so adding a chunk size near 4 GB can't overflow.
    long long at = 12;
    while (at + 8 <= fileSize) {
        unsigned char head[8];
        // Seeks absolutely, so it doesn't matter how much of the previous chunk was read.
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
        const long long size = U32(head + 4);
        const long long body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // Only the first 16 bytes are used; longer format chunks are accepted and their extra
            // bytes skipped.
            if (size < 16 || body + 16 > fileSize) return WavFail(aError, "has a broken format chunk");
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return WavFail(aError, "has a broken format chunk");
            info.formatTag = U16(fmt);
            info.channels = U16(fmt + 2);
            // A rate above INT_MAX turns negative here and is refused by the check in the data
            // branch.
            info.frequency = static_cast<int>(U32(fmt + 4));
            info.blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return WavFail(aError, "has its data before its format");
            // A writer that never patched the size leaves it too big; the file's end is the truth.
            info.dataBytes = body + size > fileSize ? fileSize - body : size;
            if (info.channels <= 0 || info.frequency <= 0 || info.blockAlign <= 0 || info.bitsPerSample <= 0)
                return WavFail(aError, "has an unusable format");
            if (info.formatTag != 1 && info.formatTag != 3 && info.formatTag != 0xFFFE)
                return WavFail(aError, "is compressed");
            return info;
        }
        // An odd size is followed by a pad byte: a 5-byte chunk at 12 puts the next one at 12 + 8
        // + 5 + 1 = 26.
        at = body + size + (size & 1);  // chunks are word aligned
    }
    return WavFail(aError, haveFormat ? "has no data chunk" : "has no format chunk");
}
