#pragma once
// Makes files and folders unwritable for this process while it lives: by their mode bits, and when the
// tests run as root (whom modes do not stop) by the immutable attribute. Effective() says whether a write
// is now really refused; a test skips when the machine cannot make it so.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class ReadOnlyPaths {
public:
    explicit ReadOnlyPaths(const std::vector<std::string>& aPaths)
    {
        for (const std::string& p : aPaths) {
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0) continue;
            _held.push_back({p, static_cast<mode_t>(st.st_mode & 07777)});
            ::chmod(p.c_str(), S_ISDIR(st.st_mode) ? 0555 : 0444);
            if (::geteuid() == 0) SetImmutable(p, true);
        }
    }
    ~ReadOnlyPaths()
    {
        for (const Held& h : _held) {
            if (::geteuid() == 0) SetImmutable(h.path, false);
            ::chmod(h.path.c_str(), h.mode);
        }
    }
    ReadOnlyPaths(const ReadOnlyPaths&) = delete;
    ReadOnlyPaths& operator=(const ReadOnlyPaths&) = delete;

    // Every file refuses to open for writing and every folder refuses a new file.
    bool Effective() const
    {
        if (_held.empty()) return false;
        for (const Held& h : _held) {
            const std::string& p = h.path;
            if (std::filesystem::is_directory(p)) {
                const std::string probe = p + "/.write-probe";
                const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                if (fd >= 0) {
                    ::close(fd);
                    ::unlink(probe.c_str());
                    return false;
                }
            } else {
                const int fd = ::open(p.c_str(), O_WRONLY);
                if (fd >= 0) {
                    ::close(fd);
                    return false;
                }
            }
        }
        return true;
    }

private:
    static void SetImmutable(const std::string& aPath, bool aOn)
    {
        const int fd = ::open(aPath.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = aOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    struct Held {
        std::string path;
        mode_t mode;
    };
    std::vector<Held> _held;
};
