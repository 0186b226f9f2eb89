/*
 * Fixes the text forms of the digest helpers: md5 and Sha1Sum2 give uppercase pairs joined by
 * dashes, sha256 plain lowercase hex. The first two reduce the text to ASCII before hashing, so
 * different texts can share a digest; sha256 takes the bytes as they are.
 */
#include <gtest/gtest.h>

#include "util/StaticFunctions.h"

TEST(StaticFunctionsDigest, TextFormsOfKnownDigests)
{
    EXPECT_EQ(StaticFunctions::md5(""), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    EXPECT_EQ(StaticFunctions::md5("abc"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
    // 16 bytes make 32 digits and 15 dashes, 47 in all.
    EXPECT_EQ(StaticFunctions::md5("abc").size(), 47u);
    EXPECT_EQ(StaticFunctions::Sha1Sum2("abc"), "A9-99-3E-36-47-06-81-6A-BA-3E-25-71-78-50-C2-6C-9C-D0-D8-9D");
    EXPECT_EQ(StaticFunctions::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(StaticFunctionsDigest, AsciiDigestsTurnEachForeignCharacterIntoOneQuestionMark)
{
    // Two-, three- and four-byte characters alike, and a stray byte that starts no character.
    EXPECT_EQ(StaticFunctions::md5("caf\xc3\xa9"), StaticFunctions::md5("caf?"));
    EXPECT_EQ(StaticFunctions::md5("\xe6\x97\xa5\xe6\x9c\xac"), StaticFunctions::md5("??"));
    // The literal is split because a hex escape runs on through hex digits and would take the b
    // in.
    EXPECT_EQ(StaticFunctions::md5("a\xf0\x9f\x98\x80" "b"), StaticFunctions::md5("a?b"));
    EXPECT_EQ(StaticFunctions::md5("x\xffy"), StaticFunctions::md5("x?y"));
    // Two different letters, but each becomes "?", so the digests are equal.
    EXPECT_EQ(StaticFunctions::md5("\xc3\xa9"), StaticFunctions::md5("\xc3\xa8"));
    EXPECT_EQ(StaticFunctions::Sha1Sum2("\xc3\xa9"), StaticFunctions::Sha1Sum2("?"));
    // sha256 hashes the UTF-8 bytes themselves.
    EXPECT_EQ(StaticFunctions::sha256("\xc3\xa9"), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
    EXPECT_NE(StaticFunctions::sha256("\xc3\xa9"), StaticFunctions::sha256("?"));
}
