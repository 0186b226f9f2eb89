/*
 * Checks a typed value that keeps itself in the preferences store, and the byte format beneath it.
 * A value is written as a type tag and a payload, then encoded as Base64 text under its key. The
 * tests look at that text through _store, or create a second instance on the same key, which has
 * to load what the first one wrote.
 */
#include <gtest/gtest.h>

#include "support/MemoryStoreFixture.h"

#include "persistence/SavableValue.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "util/Base64.h"

namespace {

using SavableValueTest = MemoryStoreTest;

} // namespace

TEST_F(SavableValueTest, AnEmptyKeyIsRefused)
{
    try {
        // Caught by hand so that the message can be compared. FAIL returns from the test and
        // throws nothing, so the catch below cannot hide it.
        SavableValue<bool> value("", true);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "empty playerPrefsPath in saveableValue");
    }
}

TEST_F(SavableValueTest, TheFirstReadOfAMissingKeyWritesTheDefault)
{
    SavableValue<bool> sound("SoundManager.soundEnabled", true);
    // Constructing the object does not touch the store; the first call of Value does the loading.
    EXPECT_FALSE(sound.Loaded());
    EXPECT_TRUE(sound.Value());
    EXPECT_TRUE(sound.Loaded());
    const std::string stored = _store->GetString("SoundManager.soundEnabled", "");
    EXPECT_EQ(stored, "AQE=");  // tag 0x01 (bool), payload 0x01
    EXPECT_EQ(_store->FlushCount(), 0);
}

TEST_F(SavableValueTest, WritesStoreAnnounceAndReadBackInANewInstance)
{
    Subscriptions listening;
    SavableValue<float> volume("SoundManager.musicVolume", 1.0f);
    int changes = 0;
    listening += volume.OnChanged.Connect([&] { ++changes; });
    volume.SetValue(0.25f);
    volume.SetValue(0.25f);
    // Writing an equal value is announced as well, so listeners cannot take a call as proof of a
    // change.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(volume.PrevValue(), 0.25f);
    EXPECT_FALSE(volume.Loaded());  // writing does not count as reading

    SavableValue<float> again("SoundManager.musicVolume", 1.0f);
    EXPECT_EQ(again.Value(), 0.25f);
    again.SetValue(0.5f);
    // The previous value is the one loaded from the store, not the default of 1.0.
    EXPECT_EQ(again.PrevValue(), 0.25f);

    SavableValue<std::string> name("name", "none");
    name.SetValue("caf\xc3\xa9");
    EXPECT_EQ(SavableValue<std::string>("name", "").Value(), "caf\xc3\xa9");
}

TEST_F(SavableValueTest, EmptyAndUnreadablePayloads)
{
    _store->SetString("empty", "");
    // An empty text counts as the type's zero and not as unreadable, so the default of 5.0 is not
    // used.
    EXPECT_EQ(SavableValue<float>("empty", 5.0f).Value(), 0.0f);
    SavableValue<bool> emptyBool("empty", true);
    EXPECT_FALSE(emptyBool.Value());

    // Created after the reads of the empty key, so the count below covers only the two unreadable
    // texts.
    LogCapture log;
    _store->SetString("float_as_bool", Base64::Encode(ValueBytes::Write(0.5f)));
    _store->SetString("not_base64", "%%%");
    EXPECT_TRUE(SavableValue<bool>("float_as_bool", true).Value());
    EXPECT_EQ(SavableValue<int>("not_base64", 7).Value(), 7);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(_store->GetString("not_base64", ""), "%%%");  // left for the next write to replace
}

TEST(ValueBytes, RoundTripsEveryTypeAndRejectsOthersBytes)
{
    std::int32_t i = 0;
    std::int64_t l = 0;
    double d = 0;
    float f = 0;
    bool b = false;
    std::string s;
    EXPECT_TRUE(ValueBytes::Read(ValueBytes::Write(std::int32_t{-5}), i));
    EXPECT_EQ(i, -5);
    // Needs more than 32 bits, so a value cut to an int would come back as 0.
    EXPECT_TRUE(ValueBytes::Read(ValueBytes::Write(std::int64_t{1} << 40), l));
    EXPECT_EQ(l, std::int64_t{1} << 40);
    EXPECT_TRUE(ValueBytes::Read(ValueBytes::Write(0.1), d));
    EXPECT_EQ(d, 0.1);
    // The length is given because a plain C string would end at the zero byte.
    EXPECT_TRUE(ValueBytes::Read(ValueBytes::Write(std::string("a\0b", 3)), s));
    EXPECT_EQ(s, std::string("a\0b", 3));
    // Tag 0x02 comes first, then the int with its lowest byte in front: 04 03 02 01.
    EXPECT_EQ(ValueBytes::Write(std::int32_t{0x01020304}), std::string("\x02\x04\x03\x02\x01", 5));

    EXPECT_FALSE(ValueBytes::Read(ValueBytes::Write(1.0f), i));
    EXPECT_FALSE(ValueBytes::Read(ValueBytes::Write(std::int32_t{1}), f));
    // The tag says bool, but a payload of 2 is neither false nor true.
    EXPECT_FALSE(ValueBytes::Read(std::string("\x01\x02", 2), b));
    // The length field promises 5 bytes and only 2 follow. The literal is split because "a" and
    // "b" are hex digits and would be read as part of the last escape.
    EXPECT_FALSE(ValueBytes::Read(std::string("\x04\x05\x00\x00\x00" "ab", 7), s));
    // A byte left over after a complete value makes the whole text invalid.
    EXPECT_FALSE(ValueBytes::Read(ValueBytes::Write(true) + "x", b));
}
