#pragma once
// The engine's log: three channels (info, warning, error), each line with an optional context object.
// Writes to stderr and, when opened, to a log file; tests capture lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
    const void* context;
};

class Log {
public:
    static void Info(std::string_view aText, const void* aContext = nullptr);
    static void Warning(std::string_view aText, const void* aContext = nullptr);
    static void Error(std::string_view aText, const void* aContext = nullptr);
    static void Write(LogLevel aLevel, std::string_view aText, const void* aContext = nullptr);

    // Lines below this level are not echoed to stderr (they still reach captures and the file).
    static void SetConsoleLevel(LogLevel aLevel);
    static void SetConsoleEnabled(bool aEnabled);
    // Appends every line to this file as well ("" closes it).
    static bool OpenFile(const std::string& aPath);

    using Listener = std::function<void(const LogLine&)>;
    static int AddListener(Listener aListener);
    static void RemoveListener(int aId);
};

// Records every line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view aFragment) const;
    bool Contains(LogLevel aLevel, std::string_view aFragment) const;
    int Count(LogLevel aLevel) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _id = 0;
};
