/*
 * Plants leftover notes of different lengths in a scratch directory, takes the lock over each one
 * and reads the file back to see that nothing but this process's id and a newline remains.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/DataDirLock.h"
#include "support/FileText.h"

// The note names this process exactly, whatever a last holder left: longer, shorter or nothing.
TEST(DataDirLock, TheNoteIsThisProcessWhateverTheLastHolderLeft)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fb-lock-note-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string mine = std::to_string(::getpid()) + "\n";
    // The 25-byte note is longer than a process id, so its tail would show if the old text were
    // merely overwritten from the start.
    for (const std::string& left : {std::string("123456789012345678901234\n"), std::string("7\n"), std::string()}) {
        SCOPED_TRACE("left: \"" + left + "\"");
        { std::ofstream(dir / DataDirLock::FILE_NAME, std::ios::binary | std::ios::trunc) << left; }
        DataDirLock::Attempt attempt = DataDirLock::Acquire(dir.string());
        ASSERT_EQ(attempt.outcome, DataDirLock::Outcome::Acquired);
        EXPECT_EQ(FileText(dir / DataDirLock::FILE_NAME), mine);
    }
    fs::remove_all(dir);
}
