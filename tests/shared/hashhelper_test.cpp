/*
 * Tests the Adler-32 and SHA-256 digests of THashHelper and their verify calls, against zlib and
 * against published SHA-256 examples. Adler-32 results are compared as four bytes, most
 * significant first, which zlibAdler32BigEndian builds from zlib's own function.
 */
#include "shared/hashhelper.h"

#include "support/testhelpers.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>

using quelm::test::fromHex;

namespace
{

QByteArray zlibAdler32BigEndian(const QByteArray& Data)
{
    // The inner adler32 call with a null buffer returns zlib's starting value, and the outer call
    // continues the sum from there.
    const uLong value = ::adler32(::adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(Data.constData()),
                                  static_cast<uInt>(Data.size()));
    QByteArray digest(4, '\0');
    for (int i = 0; i < 4; ++i)
    {
        // Shifts of 24, 16, 8 and 0 put the most significant byte first.
        digest[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    }
    return digest;
}

} // namespace

TEST(HashHelperTest, Adler32AgreesWithZlib)
{
    shared::THashHelper helper;
    EXPECT_EQ(helper.adler32("abc"), fromHex("02 4d 01 27"));
    // An empty input keeps the starting sum of 1.
    EXPECT_EQ(helper.adler32(QByteArray()), fromHex("00 00 00 01"));

    // The fixed seed keeps the random data the same on every run.
    std::mt19937 generator(7);
    // Long runs of 0xff push both sums through their modulo many times.
    for (int size : {1, 15, 5552, 5553, 65536, 100000})
    {
        QByteArray data(size, '\0');
        for (char& byte : data)
        {
            byte = static_cast<char>(generator() & 0xff);
        }
        EXPECT_EQ(helper.adler32(data), zlibAdler32BigEndian(data)) << size;
        const QByteArray ones(size, '\xff');
        EXPECT_EQ(helper.adler32(ones), zlibAdler32BigEndian(ones)) << size;
    }
}

TEST(HashHelperTest, VerifyAdler32ReadsTheExpectedChecksumInTheGivenOrder)
{
    shared::THashHelper helper;
    struct Case
    {
        const char* expected;
        int byteOrder;
        bool passes;
    };
    // Order 1 expects the bytes reversed from what adler32 returns, and order 0 expects them as
    // returned. Fewer than four bytes, no bytes, or one changed byte all fail.
    const Case cases[] = {
        {"27 01 4d 02", 1, true},       {"27 01 4d 02", 0, false},
        {"02 4d 01 27", 0, true},       {"02 4d 01 27", 1, false},
        {"27 01 4d 02 ff ff", 1, true}, // only the first four bytes count
        {"27 01 4d", 1, false},         {"", 0, false},
        {"28 01 4d 02", 1, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(helper.verifyAdler32(fromHex(c.expected), "abc", c.byteOrder), c.passes)
            << c.expected << " order " << c.byteOrder;
    }
}

TEST(HashHelperTest, Sha256MatchesTheNistExamples)
{
    shared::THashHelper helper;
    struct Case
    {
        QByteArray message;
        const char* digest;
    };
    // The 56-byte message makes the padding spill into a second block, and the million-byte
    // message runs through many blocks.
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
    {
        // left(60) keeps the million-byte case from flooding the failure output.
        EXPECT_EQ(helper.sha256(c.message).toHex(), QByteArray(c.digest)) << c.message.left(60).constData();
    }
}

TEST(HashHelperTest, VerifySha256NeedsTheExactDigest)
{
    shared::THashHelper helper;
    const QByteArray digest = helper.sha256("abc");
    EXPECT_TRUE(helper.verifySha256("abc", digest));
    EXPECT_FALSE(helper.verifySha256("abd", digest));
    // A digest one byte short, one byte long, or with one bit flipped in its last byte is refused.
    EXPECT_FALSE(helper.verifySha256("abc", digest.left(31)));
    EXPECT_FALSE(helper.verifySha256("abc", digest + '\0'));
    QByteArray flipped = digest;
    flipped[31] = static_cast<char>(flipped[31] ^ 1);
    EXPECT_FALSE(helper.verifySha256("abc", flipped));
}
