/*
 * Checks the three hash classes in Digests against known digests, first with the whole text in a
 * single Update and then with the text cut into pieces. Both helpers build a fresh hash object,
 * feed it, call Final and turn the bytes into lowercase hex. A failure in the second run alone
 * therefore points at how bytes are carried from one Update to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Digests.h"

namespace {
template <std::size_t N>
std::string DigestHex(const std::array<std::uint8_t, N>& aDigest)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : aDigest) {
        // High half first, then low: a byte of 0xd4 gives 13 and 4, so "d4".
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

template <typename Hash>
std::string DigestWhole(const std::string& aText)
{
    Hash h;
    h.Update(aText);
    return DigestHex(h.Final());
}

// Fed in pieces of aPiece bytes, so the pieces straddle the 64-byte blocks in every way.
template <typename Hash>
std::string DigestInPieces(const std::string& aText, std::size_t aPiece)
{
    Hash h;
    // substr cuts the last piece short by itself. An empty text skips the loop, so Final is then
    // called with no Update before it.
    for (std::size_t i = 0; i < aText.size(); i += aPiece) h.Update(std::string_view(aText).substr(i, aPiece));
    return DigestHex(h.Final());
}

struct DigestVector {
    std::string text;
    const char* md5;
    const char* sha1;
    const char* sha256;
};
} // namespace

// Published test vectors: empty, one block, the 56-byte text whose padding needs a second block, a text that
// ends mid-block, and a million bytes (whole blocks: the padding takes one of its own).
TEST(Digests, PublishedVectorsWholeAndInPieces)
{
    const DigestVector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
         "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12", "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const DigestVector& v : vectors) {
        // Only the first 20 characters go in the trace, which keeps a million letters out of a
        // failure message.
        SCOPED_TRACE(v.text.substr(0, 20) + " (" + std::to_string(v.text.size()) + " bytes)");
        EXPECT_EQ(DigestWhole<Digests::Md5>(v.text), v.md5);
        EXPECT_EQ(DigestWhole<Digests::Sha1>(v.text), v.sha1);
        EXPECT_EQ(DigestWhole<Digests::Sha256>(v.text), v.sha256);
        for (std::size_t piece : {1u, 7u, 63u, 64u, 65u}) {
            // Tiny pieces of the long text would mean up to a million Update calls for each hash.
            // With 63, 64 and 65 it still crosses block edges, which the short texts, at most 56
            // bytes, can't do at those sizes.
            if (v.text.size() > 100000 && piece < 63) continue;
            EXPECT_EQ(DigestInPieces<Digests::Md5>(v.text, piece), v.md5) << "pieces of " << piece;
            EXPECT_EQ(DigestInPieces<Digests::Sha1>(v.text, piece), v.sha1) << "pieces of " << piece;
            EXPECT_EQ(DigestInPieces<Digests::Sha256>(v.text, piece), v.sha256) << "pieces of " << piece;
        }
    }
}
