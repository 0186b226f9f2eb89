/*
 * Formats log messages with rich text tags and hands them to the platform log. The public
 * functions differ only in the importance, kind, editor, verbose and force values they give to
 * Write, which has CompileMessage filter and build the text and then sends it by kind. Assert
 * takes its own way and does not look at the verbosity. Settings and the text buffer are shared
 * through one state object in the Context, so a changed setting applies from the next message on.
 */
#include "core/ADebug.h"

#include <csignal>
#include <fstream>
#include <string>

#include "platform/Context.h"
#include "platform/Log.h"

namespace {

constexpr std::string_view EDITOR_PREFIX = "[Editor] ";
constexpr std::string_view VERBOSE_COLOR = "<color=#666666>";
constexpr std::string_view SENDER_COLOR = "<color=#6b854a>";
constexpr std::string_view SENDER_COLOR_IMPORTANT = "<color=#785814>";
constexpr std::string_view VERBOSE_SENDER_COLOR = "<color=#6b854a>";
constexpr std::string_view IMPORTANT_PREFIX = "<b><color=#f4c560><size=14>★ </size></color></b>";
constexpr std::string_view SENDER_CLOSE = "</color> ► ";
constexpr std::string_view COLOR_OPEN = "<color=";
constexpr std::string_view COLOR_CLOSE = "</color>";

struct ADebugState {
    Verbosity verbosity = Verbosity::Normal;
    Verbosity editorVerbosity = Verbosity::Normal;
    bool enabled = true;
    bool stripHtmlTags = false;
    // Scratch space reused from message to message to save allocations. It must be empty between
    // calls, so whoever fills it clears it.
    std::string stringBuilder;
    ADebug::BreakHandler breakHandler;
};

ADebugState& GetADebugState() { return Context::Get<ADebugState>(); }

// Decides whether a message gets through. Force matters for None, ErrorsAndWarnings and Errors,
// where it lets a normal message pass; Normal looks only at whether the message is verbose. Under
// None even errors are dropped unless forced.
bool Passes(Verbosity aVerbosity, ADebug::LogKind aKind, bool aIsVerbose, bool aForce)
{
    switch (aVerbosity) {
    case Verbosity::None: return aForce;
    case Verbosity::Normal: return !aIsVerbose;
    case Verbosity::ErrorsAndWarnings: return aForce || aKind != ADebug::LogKind::Normal;
    case Verbosity::Errors: return aForce || aKind == ADebug::LogKind::Error;
    case Verbosity::Verbose: return true;
    }
    // Reached only with a value outside the enum, which lets nothing through.
    return false;
}

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel writes the tracer's process id here, or 0 when there is none. The search
        // starts at 10, the length of "TracerPid:", and skips blanks and zeros: "0" leaves nothing
        // and gives false, while "1203" stops at the 1 and gives true. Where the file cannot be
        // read, the answer is false.
        if (line.rfind("TracerPid:", 0) == 0) return line.find_first_not_of(" \t0", 10) != std::string::npos;
    }
    return false;
}

void PauseUnderDebugger()
{
    // Without a debugger SIGTRAP would kill the game, so only a watched process stops.
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

void WriteTo(ADebug::LogKind aKind, std::string_view aText, const void* aContext)
{
    switch (aKind) {
    case ADebug::LogKind::Normal: ::Log::Info(aText, aContext); break;
    case ADebug::LogKind::Warning: ::Log::Warning(aText, aContext); break;
    case ADebug::LogKind::Error: ::Log::Error(aText, aContext); break;
    }
}

} // namespace

// Removes everything from a '<' to the next '>', whether or not it is a known tag: "a<b>x</b>"
// becomes "ax".
std::string ADebug::StripTags(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size()) {
        const std::size_t open = aText.find('<', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = aText.find('>', open + 1);
        // No '>' after this '<' means none after any later '<' either: the rest is plain text.
        if (close == std::string_view::npos) break;
        out.append(aText.substr(i, open - i));
        i = close + 1;
    }
    // Adds what follows the last tag. After a tag at the very end i equals the size, which substr
    // accepts and answers with an empty piece.
    out.append(aText.substr(i));
    return out;
}

// Builds the text without logging it; success is false when the message is filtered out.
// Importance 1 gives a star and bold, 0 a star and larger bold, and other values neither. A plain
// message "open" from sender "Shop" becomes "<color=#6b854a>Shop</color> ► open".
ADebug::LogResult ADebug::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                                         std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor,
                                         bool aForce)
{
    auto& s = GetADebugState();
    // Both checks come before the buffer is touched, so a rejected message leaves nothing behind
    // in it. Force does not help while logging is disabled.
    if (!s.enabled) return {};
    if (!Passes(aIsEditor ? s.editorVerbosity : s.verbosity, aLogKind, aIsVerbose, aForce)) return {};

    std::string& sb = s.stringBuilder;
    if (aImportance == 0 || aImportance == 1) {
        sb += IMPORTANT_PREFIX;
        sb += aImportance == 1 ? "<b>" : "<size=14><b>";
    }
    bool colorOpened = false;
    // Verbose grey wins over a colour given by the caller, so that colour has no effect on verbose
    // messages.
    if (aIsVerbose) {
        sb += VERBOSE_COLOR;
        colorOpened = true;
    } else if (!aHexColor.empty()) {
        sb += COLOR_OPEN;
        // Both "ff0000" and "#ff0000" are accepted.
        if (aHexColor.front() != '#') sb += '#';
        sb += aHexColor;
        sb += '>';
        colorOpened = true;
    }
    if (aIsEditor) sb += EDITOR_PREFIX;
    if (!aSender.empty()) {
        const bool important = (aImportance == 0 || aImportance == 1) && !aIsVerbose;
        sb += important ? SENDER_COLOR_IMPORTANT : (aIsVerbose ? VERBOSE_SENDER_COLOR : SENDER_COLOR);
        sb += aSender;
        // Closes the sender's own colour only; a message colour opened above stays open and goes
        // on over the text.
        sb += SENDER_CLOSE;
    }
    sb += aMessage;
    // Tags are closed in the reverse of the order in which they were opened: colour, then bold,
    // then size. A change to the opening tags above needs the same change here.
    if (colorOpened) sb += COLOR_CLOSE;
    if (aImportance == 1) sb += "</b>";
    if (aImportance == 0) sb += "</b></size>";

    // The text must be copied out before the buffer is cleared. Stripping comes last and runs over
    // the whole text, so tags inside the sender or the message go too.
    LogResult result{true, s.stripHtmlTags ? StripTags(sb) : sb};
    sb.clear();
    return result;
}

void ADebug::Write(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                   std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
                   const void* aContext)
{
    const LogResult r =
        CompileMessage(aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor, aForce);
    if (r.success) WriteTo(aLogKind, r.message, aContext);
}

void ADebug::Log(std::string_view aMessage, std::string_view aSender, const void* aContext,
                 std::string_view aHexColor)
{
    // Importance -1 stands for no star and no bold.
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void ADebug::LogForce(std::string_view aMessage, std::string_view aSender, const void* aContext,
                      std::string_view aHexColor)
{
    // Force carries the message past a verbosity that would hide normal messages, even None.
    Write(-1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

void ADebug::Verbose(std::string_view aMessage, std::string_view aSender, const void* aContext)
{
    Write(-1, false, LogKind::Normal, aSender, aMessage, true, {}, false, aContext);
}

void ADebug::Warning(std::string_view aMessage, std::string_view aSender, const void* aContext)
{
    Write(-1, false, LogKind::Warning, aSender, aMessage, false, {}, false, aContext);
}

void ADebug::Error(std::string_view aMessage, std::string_view aSender, const void* aContext)
{
    // Not forced, so Verbosity::None hides errors as well.
    Write(-1, false, LogKind::Error, aSender, aMessage, false, {}, false, aContext);
}

void ADebug::Editor::Log(std::string_view aMessage, std::string_view aSender, const void* aContext,
                         std::string_view aHexColor)
{
    // The editor flag adds the prefix and makes the filter use editorVerbosity, so these messages
    // can be silenced apart from the others.
    Write(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void ADebug::Editor::LogForce(std::string_view aMessage, std::string_view aSender, const void* aContext,
                              std::string_view aHexColor)
{
    Write(-1, true, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

void ADebug::Editor::Verbose(std::string_view aMessage, std::string_view aSender, const void* aContext,
                             std::string_view /*aHexColor*/)
{
    // The colour is not passed on, as verbose text has its own.
    Write(-1, true, LogKind::Normal, aSender, aMessage, true, {}, false, aContext);
}

void ADebug::Editor::Warning(std::string_view aMessage, std::string_view aSender, const void* aContext)
{
    Write(-1, true, LogKind::Warning, aSender, aMessage, false, {}, false, aContext);
}

void ADebug::Editor::Error(std::string_view aMessage, std::string_view aSender, const void* aContext)
{
    Write(-1, true, LogKind::Error, aSender, aMessage, false, {}, false, aContext);
}

void ADebug::Important::Log(std::string_view aMessage, std::string_view aSender, const void* aContext,
                            std::string_view aHexColor)
{
    Write(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void ADebug::Important::LogForce(std::string_view aMessage, std::string_view aSender, const void* aContext,
                                 std::string_view aHexColor)
{
    Write(1, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

void ADebug::Important::High(std::string_view aMessage, std::string_view aSender, const void* aContext,
                             std::string_view aHexColor)
{
    // Importance 0 ranks above 1: it adds the larger size to the star and the bold text.
    Write(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false, aContext);
}

void ADebug::Important::HighForce(std::string_view aMessage, std::string_view aSender, const void* aContext,
                                  std::string_view aHexColor)
{
    Write(0, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true, aContext);
}

void ADebug::Assert(bool aCondition, std::string_view aMessage, std::string_view aSender, const void* aContext,
                    bool aBreak)
{
    auto& s = GetADebugState();
    if (!aCondition || !s.enabled) return;
    std::string& sb = s.stringBuilder;
    if (!aSender.empty()) {
        sb += "<b>";
        sb += aSender;
        sb += "</b>";
        sb += " ► ";
    }
    sb += aMessage;
    // The text is taken out and the buffer cleared before the handler below runs, so a handler
    // that logs starts with an empty buffer.
    const std::string text = s.stripHtmlTags ? StripTags(sb) : sb;
    sb.clear();
    ::Log::Error(text, aContext);
    if (aBreak) {
        // Copy first: the handler may reset the context that holds it.
        const BreakHandler handler = s.breakHandler;
        if (handler)
            handler();
        else
            PauseUnderDebugger();
    }
}

Verbosity ADebug::GetVerbosity() { return GetADebugState().verbosity; }
void ADebug::SetVerbosity(Verbosity aVerbosity) { GetADebugState().verbosity = aVerbosity; }
Verbosity ADebug::GetEditorVerbosity() { return GetADebugState().editorVerbosity; }
void ADebug::SetEditorVerbosity(Verbosity aVerbosity) { GetADebugState().editorVerbosity = aVerbosity; }
bool ADebug::IsEnabled() { return GetADebugState().enabled; }
void ADebug::SetEnabled(bool aEnabled) { GetADebugState().enabled = aEnabled; }
bool ADebug::GetStripHtmlTags() { return GetADebugState().stripHtmlTags; }
void ADebug::SetStripHtmlTags(bool aStrip) { GetADebugState().stripHtmlTags = aStrip; }
// An empty handler brings back the default, in which a breaking Assert pauses under a debugger.
void ADebug::SetBreakHandler(BreakHandler aHandler) { GetADebugState().breakHandler = std::move(aHandler); }
