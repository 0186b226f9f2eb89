#pragma once
// One game per data directory: the first process holds an exclusive lock on "<dir>/.lock" for as long as it
// runs, and a second one is told who holds it instead of silently overwriting the same save. The lock goes
// with the process, so a killed game never leaves a stale one behind. The save tool reads without it.
#include <memory>
#include <string>

class DataDirLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    enum class Outcome {
        Acquired,
        HeldElsewhere,  // another process holds it: do not start
        Unavailable,    // no lock file can be made (a read-only directory): nothing can write there either
    };

    struct Attempt {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataDirLock> lock;  // set when Acquired
        std::string detail;                 // the holder's process id, or why no lock could be made
    };

    static Attempt Acquire(const std::string& aDataDir);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int aFd) : _fd(aFd) {}
    int _fd;
};
