#pragma once
// A clean context with an in-memory preference store the test can look into.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"

class MemoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        auto store = std::make_unique<MemoryPrefsStore>();
        _store = store.get();
        Prefs::Use(std::move(store));
    }
    void TearDown() override { Context::Reset(); }
    MemoryPrefsStore* _store = nullptr;
};
