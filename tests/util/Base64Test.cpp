/*
 * Pins Base64 to the padded standard alphabet, with a decoder that gives no value for anything but
 * a proper encoding.
 */
#include <gtest/gtest.h>

#include "util/Base64.h"

TEST(Base64, EncodesTheStandardVectorsAndReadsThemBack)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), std::string(c.bytes)) << c.text;
    }
    // The length is given because the data starts with a zero byte.
    const std::string binary("\x00\xff\x10\x80\x7f", 5);
    EXPECT_EQ(Base64::Decode(Base64::Encode(binary)), binary);
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
}

TEST(Base64, RejectsMalformedText)
{
    // "Zh==" and "Zm9=" have the right shape, but their last digit carries leftover bits that are
    // not zero.
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zh==", "Zm9=", "=Zm9", "Zg==Zg==", "Zm 9v"})
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}
