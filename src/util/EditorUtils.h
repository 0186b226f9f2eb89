#pragma once
// Editor dialogs and asset saving have no counterpart in the running game: tools call these and carry on.
#include <string_view>

class EditorUtils {
public:
    static bool DisplayDialog(std::string_view, std::string_view, std::string_view) { return false; }
    static bool DisplayDialog(std::string_view, std::string_view, std::string_view, std::string_view) { return false; }
    static bool DisplayCancelableProgressBar(std::string_view, std::string_view, float) { return false; }
    static void DisplayProgressBar(std::string_view, std::string_view, float) {}
    static void ClearProgressBar() {}
    static void SaveAssets() {}
    static void SetDirty(const void*) {}
    static void SetDirty(const void*, bool) {}
};
