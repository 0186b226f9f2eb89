#pragma once
// Runs a shell command line (the built programs, in process tests) and hands back what it printed on
// standard output and standard error together, with its exit code (-1 when it did not exit normally).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

inline std::string RunCommand(const std::string& aCommand, int& aCode)
{
    std::string out;
    aCode = -1;
    FILE* p = popen((aCommand + " 2>&1").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int status = pclose(p);
    aCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}
