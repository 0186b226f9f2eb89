#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

DataDirLock::Attempt DataDirLock::Acquire(const std::string& aDataDir)
{
    Attempt attempt;
    const std::string path = (std::filesystem::path(aDataDir) / FILE_NAME).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.detail = std::strerror(errno);
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::HeldElsewhere;
            char pid[32] = {};
            const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
            if (got > 0) attempt.detail = std::string(pid, static_cast<std::size_t>(got));
            while (!attempt.detail.empty() && (attempt.detail.back() == '\n' || attempt.detail.back() == ' '))
                attempt.detail.pop_back();
        } else {
            attempt.detail = std::strerror(error);
        }
        ::close(fd);
        return attempt;
    }
    // The holder's process id is only for the message a second game prints: the lock is what counts.
    // Written over the last holder's note and cut only when that was longer: truncating a file to nothing
    // costs the journal a commit at every start.
    const std::string pid = std::to_string(::getpid()) + "\n";
    struct stat st {};
    const bool written = ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    if (written && ::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(pid.size()))
        (void)::ftruncate(fd, static_cast<off_t>(pid.size()));
    attempt.outcome = Outcome::Acquired;
    attempt.lock.reset(new DataDirLock(fd));
    return attempt;
}

DataDirLock::~DataDirLock()
{
    if (_fd >= 0) ::close(_fd);
}
