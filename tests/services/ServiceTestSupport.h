#pragma once
// Helpers shared by the service tests: a scratch data directory and reading back the analytics report file.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "services/AppMetricaAdapter.h"

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("fb_services_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDirectory()
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string Path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

// Every line of analytics.jsonl, parsed with its key order kept.
inline std::vector<nlohmann::ordered_json> ReadReports()
{
    std::vector<nlohmann::ordered_json> out;
    const std::string path = AppMetricaAdapter::FilePath();
    if (path.empty()) return out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}
