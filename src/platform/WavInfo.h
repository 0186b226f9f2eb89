#pragma once
// The header of a RIFF WAVE file: format and length, read without decoding the samples. The null backend
// uses it to give clips their true lengths; untrusted sizes inside the file are checked against the file.
#include <optional>
#include <string>

struct WavInfo {
    int formatTag = 0;  // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    long long dataBytes = 0;

    long long Frames() const { return blockAlign > 0 ? dataBytes / blockAlign : 0; }
    float Length() const { return frequency > 0 ? static_cast<float>(static_cast<double>(Frames()) / frequency) : 0.0f; }

    // Nothing when the file is missing or is not a WAVE file this game can play; aError says why.
    static std::optional<WavInfo> Read(const std::string& aPath, std::string* aError = nullptr);
};
