#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it at scope end.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScopedTempDir {
public:
    ScopedTempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fb-test-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) _path = made;
    }
    ~ScopedTempDir()
    {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& aName) const { return _path + "/" + aName; }

private:
    std::string _path;
};
