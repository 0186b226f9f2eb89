#pragma once
// Reads and writes the settings record as a whole, each field under its own name (bools as int 1 or 0).
#include <optional>

#include "persistence/SaveBox.h"

class SaveBoxLoader {
public:
    // Starts from aSaveBox (or a record with the defaults) and reads every stored field over it.
    static SaveBox Load(std::optional<SaveBox> aSaveBox = std::nullopt);
    // Writes every field, then flushes.
    static void Write(const SaveBox& aSaveBox);
};
