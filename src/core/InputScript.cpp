/*
 * Reads a text script of pointer events, one per line, into a list ordered by frame. Load reads
 * the file and hands its text to Parse; both return an empty string on success and a message
 * otherwise. After a parse error the list holds just the events before the bad line, unsorted.
 */
#include "core/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

std::string InputScript::Parse(const std::string& aText, InputScript& aOut)
{
    aOut.events.clear();
    std::istringstream in(aText);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string kind;
        ScriptedPointer e;
        if (!(fields >> e.frame)) {
            // Blank and comment-only lines are skipped but still counted, so error numbers match
            // the file. The \r covers Windows line ends.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return "line " + std::to_string(number) + ": expected \"<frame> down|move|up <x> <y>\"";
        }
        if (!(fields >> kind >> e.x >> e.y) || e.frame < 0)
            return "line " + std::to_string(number) + ": expected \"<frame> down|move|up <x> <y>\"";
        if (kind == "down") {
            e.kind = ScriptedPointer::Kind::Down;
        } else if (kind == "move") {
            e.kind = ScriptedPointer::Kind::Move;
        } else if (kind == "up") {
            e.kind = ScriptedPointer::Kind::Up;
        } else {
            return "line " + std::to_string(number) + ": unknown event \"" + kind + "\" (down, move or up)";
        }
        std::string rest;
        if (fields >> rest) return "line " + std::to_string(number) + ": unexpected \"" + rest + "\"";
        aOut.events.push_back(e);
    }
    // Stable, so events of one frame keep their written order: a down and an up both at frame 10
    // stay down, then up.
    std::stable_sort(aOut.events.begin(), aOut.events.end(),
                     [](const ScriptedPointer& a, const ScriptedPointer& b) { return a.frame < b.frame; });
    return {};
}

std::string InputScript::Load(const std::string& aPath, InputScript& aOut)
{
    std::ifstream in(aPath);
    if (!in) return aPath + ": cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err = Parse(ss.str(), aOut);
    return err.empty() ? err : aPath + ": " + err;
}
