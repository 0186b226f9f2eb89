#pragma once
// The built game as a child process that a test can kill at any instant: started with its output in a log
// file, and killed and reaped when the test leaves early.
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

inline pid_t LaunchGame(const std::vector<std::string>& aArgs, const std::filesystem::path& aLog)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(aLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Kills and reaps the game if a failed assertion leaves it running.
struct RunningGame {
    pid_t pid;
    ~RunningGame()
    {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Waits for the game to end by itself or by a signal; the status as waitpid gives it.
    int Wait()
    {
        int status = -1;
        if (waitpid(pid, &status, 0) == pid) pid = 0;
        return status;
    }
    // Asks it to quit in order; its exit status, or -1.
    int Stop()
    {
        int status = 0;
        const bool ended = ::kill(pid, SIGTERM) == 0 && ::waitpid(pid, &status, 0) == pid;
        pid = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
