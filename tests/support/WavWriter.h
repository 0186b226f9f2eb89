/*
 * The whole file is built in memory, header first, then written in one go. The chunk lengths stand
 * before the samples, so the data size is worked out from the frame count up front.
 */
#pragma once
// Writes small 16-bit PCM WAV files for audio tests: a quiet tone of a given length.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline bool WriteTestWav(const std::string& aPath, float aSeconds, int aFrequency = 8000, int aChannels = 1)
{
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    // Half a second at 8000 Hz is 4000 frames, so 8000 bytes in mono and 16000 in stereo.
    const auto frames = static_cast<std::uint32_t>(std::lround(aSeconds * static_cast<float>(aFrequency)));
    const std::uint32_t blockAlign = 2u * static_cast<std::uint32_t>(aChannels);
    const std::uint32_t dataBytes = frames * blockAlign;
    std::vector<unsigned char> bytes;
    // WAV numbers are little-endian, so the low byte goes first on any machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint32_t v) {
        bytes.push_back(static_cast<unsigned char>(v & 0xFF));
        bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF length leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(aChannels));
    u32(static_cast<std::uint32_t>(aFrequency));
    u32(static_cast<std::uint32_t>(aFrequency) * blockAlign);
    u16(blockAlign);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double s = std::sin(2.0 * 3.14159265358979 * 440.0 * f / aFrequency);
        const auto sample = static_cast<std::int16_t>(s * 2000.0);
        // Each channel gets the same sample, interleaved.
        for (int c = 0; c < aChannels; ++c) u16(static_cast<std::uint16_t>(sample));
    }
    std::ofstream out(aPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
