#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>

#include "platform/SqliteMemory.h"

// SQLite's own calls through whichever allocator it runs on; with the recycled blocks installed, a freed
// block of a size comes back for the next request of that size.
TEST(SqliteMemory, GrowingKeepsTheContentsAndFreedBlocksComeBack)
{
    const bool pooled = SqliteMemory::Install();
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);

    char* block = static_cast<char*>(sqlite3_malloc(40));
    ASSERT_NE(block, nullptr);
    EXPECT_GE(sqlite3_msize(block), 40u);
    std::memcpy(block, "recycled blocks keep what they hold", 36);
    block = static_cast<char*>(sqlite3_realloc(block, 3000));
    ASSERT_NE(block, nullptr);
    EXPECT_GE(sqlite3_msize(block), 3000u);
    EXPECT_EQ(std::memcmp(block, "recycled blocks keep what they hold", 36), 0);
    char* shrunk = static_cast<char*>(sqlite3_realloc(block, 100));
    ASSERT_NE(shrunk, nullptr);
    if (pooled) {
        EXPECT_EQ(shrunk, block);  // shrinking within a block keeps the block
    }
    sqlite3_free(shrunk);

    void* first = sqlite3_malloc(200);
    sqlite3_free(first);
    void* second = sqlite3_malloc(200);
    if (pooled) {
        EXPECT_EQ(second, first);
    }
    sqlite3_free(second);
    EXPECT_EQ(sqlite3_malloc(0), nullptr);
}
