/*
 * Checks shared::TXteaHelper against published XTEA vectors and against a separate reference
 * cipher built from referenceEncipher, wordAt, putWord and referenceEncrypt. The reference reads
 * the key and each 8-byte block as 32-bit words in either byte order. It enciphers each block and
 * writes the words back in that same order. Helper mode 0 is therefore compared in big-endian form
 * and mode 1 in little-endian form. Other tests cover empty input, random padding of partial
 * blocks, rejection of bad key and ciphertext lengths and of an unknown mode, and the random key
 * each new helper draws.
 */
#include "shared/xteahelper.h"

#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>

using quelm::test::fromHex;

namespace
{

// The published XTEA round function (32 cycles), kept apart from Crypto++ so the helper's word
// handling is checked against an independent implementation.
void referenceEncipher(std::uint32_t pV[2], const std::uint32_t pK[4])
{
    std::uint32_t v0 = pV[0];
    std::uint32_t v1 = pV[1];
    std::uint32_t sum = 0;
    const std::uint32_t delta = 0x9E3779B9;
    for (int i = 0; i < 32; ++i)
    {
        // Each cycle first mixes v1 into v0, using the key word picked by the two low bits of sum.
        // It then advances sum and mixes v0 into v1, using the word picked by bits 11 and 12.
        // Swapping these steps would change every ciphertext.
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + pK[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + pK[(sum >> 11) & 3]);
    }
    pV[0] = v0;
    pV[1] = v1;
}

// Builds the word most significant byte first. For little-endian the index walks from Offset+3
// down to Offset, so the bytes 01 02 03 04 give 0x04030201 instead of 0x01020304.
std::uint32_t wordAt(const QByteArray& Bytes, int Offset, bool LittleEndian)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int index = LittleEndian ? Offset + 3 - i : Offset + i;
        // The cast to uint8_t matters because char may be signed. Without it, a byte such as 0xAB
        // would sign-extend and set the upper bits of word.
        word = (word << 8) | static_cast<std::uint8_t>(Bytes[index]);
    }
    return word;
}

// Inverse of wordAt. It writes the low byte first, to Offset for little-endian or to Offset+3 for
// big-endian, and shifts Word right by 8 after each byte.
void putWord(QByteArray& Bytes, int Offset, std::uint32_t Word, bool LittleEndian)
{
    for (int i = 0; i < 4; ++i)
    {
        const int index = LittleEndian ? Offset + i : Offset + 3 - i;
        Bytes[index] = static_cast<char>(Word & 0xff);
        Word >>= 8;
    }
}

// Does no padding or length checks. Callers pass a 16-byte key and whole 8-byte blocks, and each
// block is enciphered on its own.
QByteArray referenceEncrypt(const QByteArray& Key, const QByteArray& Plain, bool LittleEndian)
{
    std::uint32_t k[4];
    for (int i = 0; i < 4; ++i)
    {
        k[i] = wordAt(Key, 4 * i, LittleEndian);
    }
    QByteArray out(Plain.size(), '\0');
    for (int offset = 0; offset < Plain.size(); offset += 8)
    {
        std::uint32_t v[2] = {wordAt(Plain, offset, LittleEndian), wordAt(Plain, offset + 4, LittleEndian)};
        referenceEncipher(v, k);
        putWord(out, offset, v[0], LittleEndian);
        putWord(out, offset + 4, v[1], LittleEndian);
    }
    return out;
}

QByteArray randomBytes(std::mt19937& Generator, int Count)
{
    QByteArray bytes(Count, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(Generator() & 0xff);
    }
    return bytes;
}

struct PublishedVector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published XTEA test vectors, in the usual big-endian word convention.
const PublishedVector kPublishedVectors[] = {
    {"000102030405060708090a0b0c0d0e0f", "4142434445464748", "497df3d072612cb5"},
    {"000102030405060708090a0b0c0d0e0f", "4141414141414141", "e78f2d13744341d8"},
    {"000102030405060708090a0b0c0d0e0f", "5a5b6e278948d77f", "4141414141414141"},
    {"00000000000000000000000000000000", "4142434445464748", "a0390589f8b8efa5"},
    {"00000000000000000000000000000000", "4141414141414141", "ed23375a821a8c2d"},
    {"00000000000000000000000000000000", "70e1225d6e4e7655", "4141414141414141"},
};

} // namespace

// Mode 0 must reproduce each published vector in both directions. The big-endian reference must
// reproduce it too, which supports trusting the reference in the little-endian test below.
TEST(XteaHelperTest, MatchesPublishedVectorsInBigEndianWordOrder)
{
    shared::TXteaHelper helper(0);
    for (const PublishedVector& vector : kPublishedVectors)
    {
        helper.setKey(fromHex(vector.key));
        EXPECT_EQ(helper.encrypt(fromHex(vector.plain)).toHex(), QByteArray(vector.cipher)) << vector.plain;
        EXPECT_EQ(helper.decrypt(fromHex(vector.cipher)).toHex(), QByteArray(vector.plain)) << vector.cipher;
        EXPECT_EQ(referenceEncrypt(fromHex(vector.key), fromHex(vector.plain), false).toHex(),
                  QByteArray(vector.cipher));
    }
}

TEST(XteaHelperTest, LittleEndianWordsMatchTheReferenceOverRandomData)
{
    // The fixed seed makes the random keys and plaintexts the same on every run.
    std::mt19937 generator(20261212);
    shared::TXteaHelper helper(1);
    for (int round = 0; round < 50; ++round)
    {
        const QByteArray key = randomBytes(generator, 16);
        // As round % 5 runs from 0 to 4, the length cycles through 8, 16, 24, 32 and 40 bytes, so
        // multi-block input is covered without padding.
        const QByteArray plain = randomBytes(generator, 8 * (1 + round % 5));
        helper.setKey(key);
        const QByteArray cipher = helper.encrypt(plain);
        ASSERT_EQ(cipher, referenceEncrypt(key, plain, true)) << round;
        ASSERT_EQ(helper.decrypt(cipher), plain) << round;
    }
}

TEST(XteaHelperTest, LittleEndianHelperIsTheBigEndianCipherOnWordSwappedBytes)
{
    // The game connection's form: each 32-bit word of key, block and result is little-endian.
    shared::TXteaHelper helper(1);
    // This is the first published vector with each 4-byte group reversed. The cipher is the
    // published 497df3d0 72612cb5 reversed per word, and key() hands the key back with each word
    // reversed again.
    helper.setKey(fromHex("03020100 07060504 0b0a0908 0f0e0d0c"));
    EXPECT_EQ(helper.encrypt(fromHex("44434241 48474645")), fromHex("d0f37d49 b52c6172"));
    EXPECT_EQ(helper.key(), fromHex("000102030405060708090a0b0c0d0e0f"));
}

TEST(XteaHelperTest, PadsToWholeBlocksWithRandomBytes)
{
    shared::TXteaHelper helper(1);
    // Empty input gives empty output in both directions, not one padded block.
    EXPECT_TRUE(helper.encrypt(QByteArray()).isEmpty());
    EXPECT_TRUE(helper.decrypt(QByteArray()).isEmpty());

    // No setKey call is made, so the helper uses the key it drew at construction. Only round trips
    // and equality between its own outputs are checked.
    const QByteArray eight = fromHex("0102030405060708");
    const QByteArray eightCipher = helper.encrypt(eight);
    EXPECT_EQ(eightCipher.size(), 8);
    EXPECT_EQ(helper.decrypt(eightCipher), eight);

    const QByteArray nine = fromHex("010203040506070809");
    // Nine bytes are padded to 16: the second block holds byte 09 followed by seven padding bytes.
    const QByteArray first = helper.encrypt(nine);
    const QByteArray second = helper.encrypt(nine);
    ASSERT_EQ(first.size(), 16);
    ASSERT_EQ(second.size(), 16);
    // Blocks are enciphered independently, so the first block equals the cipher of the same eight
    // bytes alone.
    EXPECT_EQ(first.left(8), eightCipher);
    EXPECT_EQ(helper.decrypt(first).left(9), nine);
    EXPECT_EQ(helper.decrypt(second).left(9), nine);
    // Seven random bytes make equal padded blocks vanishingly unlikely.
    EXPECT_NE(helper.decrypt(first).mid(9), helper.decrypt(second).mid(9));
}

TEST(XteaHelperTest, RejectsBadKeysAndPartialBlocks)
{
    shared::TXteaHelper helper(1);
    helper.setKey(fromHex("000102030405060708090a0b0c0d0e0f"));
    const QByteArray plain = fromHex("0011223344556677");
    const QByteArray cipher = helper.encrypt(plain);
    // Lengths 0, 15 and 17 must each throw with this exact message; if the call returns, the test
    // fails.
    for (int length : {0, 15, 17})
    {
        try
        {
            helper.setKey(QByteArray(length, 'k'));
            ADD_FAILURE() << length;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "XTEA Keylength is invalid");
        }
    }
    // The rejected keys left the earlier key in force.
    EXPECT_EQ(helper.encrypt(plain), cipher);
    EXPECT_EQ(helper.decrypt(cipher), plain);

    // Decrypt refuses any length that is not a multiple of 8, whereas encrypt pads.
    for (int length : {1, 7, 9, 15})
    {
        try
        {
            helper.decrypt(QByteArray(length, 'c'));
            ADD_FAILURE() << length;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Wrong size of data to decrypt");
        }
    }
    // Mode 2 is refused as soon as the helper is constructed.
    EXPECT_THROW(shared::TXteaHelper(2), std::invalid_argument);
}

TEST(XteaHelperTest, FreshHelpersDrawDifferentKeys)
{
    shared::TXteaHelper first(1);
    shared::TXteaHelper second(1);
    EXPECT_EQ(first.key().size(), 16);
    // Two helpers that never got setKey hold different 16-byte keys.
    EXPECT_NE(first.key(), second.key());
}
