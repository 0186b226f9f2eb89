#pragma once
// The game's logging facade over the engine log: filters by verbosity (separately for editor-only messages) and
// decorates each message with rich-text markup (colours, the starred "important" form, a coloured sender tag).
#include <functional>
#include <string>
#include <string_view>

enum class Verbosity { None = 0, Verbose = 1, Normal = 2, ErrorsAndWarnings = 3, Errors = 4 };

class ADebug {
public:
    enum class LogKind { Normal = 0, Warning = 1, Error = 2 };

    struct LogResult {
        bool success = false;
        std::string message;
    };

    // An empty sender or colour means "none given": callers format their objects into text first.
    static void Log(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                    std::string_view aHexColor = {});
    static void LogForce(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                         std::string_view aHexColor = {});
    static void Verbose(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr);
    static void Warning(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr);
    static void Error(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr);

    // Messages meant for the developer at the desk; filtered by the editor verbosity.
    struct Editor {
        static void Log(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(std::string_view aMessage, std::string_view aSender = {},
                             const void* aContext = nullptr, std::string_view aHexColor = {});
        // The colour is accepted for symmetry with Log; verbose lines always use the verbose grey.
        static void Verbose(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                            std::string_view aHexColor = {});
        static void Warning(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr);
        static void Error(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr);
    };

    struct Important {
        static void Log(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(std::string_view aMessage, std::string_view aSender = {},
                             const void* aContext = nullptr, std::string_view aHexColor = {});
        static void High(std::string_view aMessage, std::string_view aSender = {}, const void* aContext = nullptr,
                         std::string_view aHexColor = {});
        static void HighForce(std::string_view aMessage, std::string_view aSender = {},
                              const void* aContext = nullptr, std::string_view aHexColor = {});
    };

    // aCondition is the failure condition. The composed text goes to the error channel so a failed assertion is
    // never silent; with aBreak the process pauses when a debugger is attached.
    static void Assert(bool aCondition, std::string_view aMessage, std::string_view aSender = {},
                       const void* aContext = nullptr, bool aBreak = false);

    static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                                    std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor,
                                    bool aForce);

    // Removes every "<...>" tag, as the pattern "<[^>]*>" would.
    static std::string StripTags(std::string_view aText);

    static Verbosity GetVerbosity();
    static void SetVerbosity(Verbosity aVerbosity);
    static Verbosity GetEditorVerbosity();
    static void SetEditorVerbosity(Verbosity aVerbosity);
    static bool IsEnabled();
    static void SetEnabled(bool aEnabled);
    static bool GetStripHtmlTags();
    static void SetStripHtmlTags(bool aStrip);

    // What Assert does to pause; tests replace it, an empty handler restores the debugger pause.
    using BreakHandler = std::function<void()>;
    static void SetBreakHandler(BreakHandler aHandler);

private:
    static void Write(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                      std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
                      const void* aContext);
};
