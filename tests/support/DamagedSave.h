#pragma once
// The damage a save tool and the game must tell from tampering: one byte of SQLite's bookkeeping is wrong,
// so the integrity check fails, while every row still reads.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Raises the count of fragmented free bytes in the header of the first b-tree leaf page of the closed store
// at aPath. False when the file has no leaf page to change, or still has a WAL (its pages would win).
inline bool DamageBookkeeping(const std::string& aPath)
{
    std::error_code ec;
    if (std::filesystem::file_size(aPath + "-wal", ec) > 0 && !ec) return false;
    std::vector<char> bytes;
    {
        std::ifstream in(aPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.size() < 100) return false;
    std::size_t pageSize = (static_cast<std::uint8_t>(bytes[16]) << 8) | static_cast<std::uint8_t>(bytes[17]);
    if (pageSize == 1) pageSize = 65536;
    for (std::size_t page = 1; pageSize > 0 && (page + 1) * pageSize <= bytes.size(); ++page) {
        const std::size_t header = page * pageSize;  // pages after the first: the header opens the page
        const auto type = static_cast<std::uint8_t>(bytes[header]);
        if (type != 0x0A && type != 0x0D) continue;  // index or table leaf
        bytes[header + 7] = static_cast<char>(static_cast<std::uint8_t>(bytes[header + 7]) + 5);
        std::ofstream(aPath, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    return false;
}
