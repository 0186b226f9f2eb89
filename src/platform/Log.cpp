/*
 * Sends each line to stderr, to an open log file and to the listeners of the current context. The
 * console level filters stderr alone. Console settings and the file are shared by the whole
 * process, while listeners belong to a context. LogCapture is a listener bound to the lifetime of
 * an object.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>
#include <memory>

#include "platform/Context.h"

namespace {

// Console settings and the file live outside the context: they belong to the process, not to a game.
struct LogOutput {
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::FILE* file = nullptr;
    ~LogOutput()
    {
        if (file) std::fclose(file);
    }
};

LogOutput& Output()
{
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogOutput output;
    return output;
}

struct LogListeners {
    // Ids count up from 1 and are not reused, and the map is ordered by id, so listeners are
    // called in the order they were added.
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

const char* LevelName(LogLevel aLevel)
{
    switch (aLevel) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace

void Log::Info(std::string_view aText, const void* aContext) { Write(LogLevel::Info, aText, aContext); }
void Log::Warning(std::string_view aText, const void* aContext) { Write(LogLevel::Warning, aText, aContext); }
void Log::Error(std::string_view aText, const void* aContext) { Write(LogLevel::Error, aText, aContext); }

void Log::Write(LogLevel aLevel, std::string_view aText, const void* aContext)
{
    auto& out = Output();
    if (out.consoleEnabled && aLevel >= out.consoleLevel) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(aLevel), static_cast<int>(aText.size()), aText.data());
    }
    if (out.file) {
        std::fprintf(out.file, "[%s] %.*s\n", LevelName(aLevel), static_cast<int>(aText.size()), aText.data());
        // Flushing after each line hands it to the operating system, so it survives a crash of the
        // process.
        std::fflush(out.file);
    }
    if (!Context::Has<LogListeners>()) return;
    // A listener may remove itself while it is called: walk a copy of the ids.
    LogLine line{aLevel, std::string(aText), aContext};
    std::vector<int> ids;
    for (auto& [id, fn] : Context::Get<LogListeners>().listeners) ids.push_back(id);
    for (int id : ids) {
        // The map is searched again for each id because an earlier listener may have changed it.
        // If listener 1 removes listener 3, id 3 is no longer found and is skipped; one added
        // meanwhile first hears the next line.
        auto& map = Context::Get<LogListeners>().listeners;
        auto it = map.find(id);
        if (it != map.end()) it->second(line);
    }
}

void Log::SetConsoleLevel(LogLevel aLevel) { Output().consoleLevel = aLevel; }
void Log::SetConsoleEnabled(bool aEnabled) { Output().consoleEnabled = aEnabled; }

bool Log::OpenFile(const std::string& aPath)
{
    auto& out = Output();
    if (out.file) {
        std::fclose(out.file);
        out.file = nullptr;
    }
    // An empty path only closes the current file and counts as success. A failed open leaves the
    // file null, so Write skips it.
    if (aPath.empty()) return true;
    out.file = std::fopen(aPath.c_str(), "a");
    return out.file != nullptr;
}

int Log::AddListener(Listener aListener)
{
    auto& l = Context::Get<LogListeners>();
    const int id = l.nextId++;
    l.listeners.emplace(id, std::move(aListener));
    return id;
}

void Log::RemoveListener(int aId)
{
    if (Context::Has<LogListeners>()) Context::Get<LogListeners>().listeners.erase(aId);
}

LogCapture::LogCapture()
{
    // The lambda holds this, so the capture must stay at one address; the deleted copy operations
    // also rule out moves.
    _id = Log::AddListener([this](const LogLine& aLine) { _lines.push_back(aLine); });
}

LogCapture::~LogCapture() { Log::RemoveListener(_id); }

bool LogCapture::Contains(std::string_view aFragment) const
{
    for (const auto& l : _lines)
        if (l.text.find(aFragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel aLevel, std::string_view aFragment) const
{
    for (const auto& l : _lines)
        if (l.level == aLevel && l.text.find(aFragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel aLevel) const
{
    int n = 0;
    for (const auto& l : _lines)
        if (l.level == aLevel) ++n;
    return n;
}
