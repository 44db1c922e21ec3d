/*
 * Checks raw RSA encryption of login blocks under a 128-byte modulus. setPublicKey validates and
 * stores a key. encrypt is expected to refuse blocks that lack a leading zero byte or are longer
 * than the modulus, to pad shorter blocks with random bytes after the block, and to return exactly
 * 128 bytes. The fixture's shared key pair decrypts the results so that each test can compare
 * plaintexts.
 */
#include "shared/rsahelper.h"

#include "support/testrsakeypair.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using quelm::test::encodeUnsigned;

// One 1024-bit key pair for the whole suite; generating it is the slow part.
class RsaHelperTest : public quelm::test::TRsaKeyPairTest
{
protected:
    // Gives the key pair's public modulus in the byte form that setPublicKey takes.
    static QByteArray modulus() { return s_keyPair->modulus(); }

    static QByteArray decrypt(const QByteArray& CipherText) { return s_keyPair->decrypt(CipherText); }
};

} // namespace

TEST_F(RsaHelperTest, EncryptedBlockDecryptsWithThePrivateKey)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    QByteArray block(128, '\0');
    // Byte 0 stays zero, which keeps the 128-byte block below the modulus and meets the
    // leading-zero rule.
    for (int i = 1; i < block.size(); ++i)
    {
        block[i] = static_cast<char>(i * 7);
    }
    const QByteArray cipherText = helper.encrypt(block);
    ASSERT_EQ(cipherText.size(), 128);
    EXPECT_NE(cipherText, block);
    EXPECT_EQ(decrypt(cipherText), block);
}

TEST_F(RsaHelperTest, ShortBlockIsPaddedWithRandomBytesToTheModulusLength)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    const QByteArray block = QByteArray(1, '\0') + QByteArray("login block");
    const QByteArray first = decrypt(helper.encrypt(block));
    const QByteArray second = decrypt(helper.encrypt(block));
    // Both decryptions start with the block, but the bytes after it differ between the two
    // encryptions, so the padding is drawn afresh each time.
    EXPECT_EQ(first.left(block.size()), block);
    EXPECT_EQ(second.left(block.size()), block);
    EXPECT_NE(first.mid(block.size()), second.mid(block.size()));
}

TEST_F(RsaHelperTest, KeepsLeadingZeroBytesOfTheResult)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    // A block whose encryption is a small number gives a result of leading zero bytes; the block
    // itself must start with a zero byte like every login block, so a small number whose block
    // does is looked for.
    for (int Small = 256; Small < 65536; ++Small)
    {
        // applyPrivate gives the block whose encryption is Small, so encrypt must return Small
        // itself.
        const QByteArray block = s_keyPair->applyPrivate(CryptoPP::Integer(static_cast<long>(Small)));
        if (block.at(0) != '\0')
        {
            continue;
        }
        const QByteArray cipherText = helper.encrypt(block);
        // The result is 128 bytes: 126 zero bytes, then Small's high and low bytes, since any
        // value from 256 to 65535 takes exactly two bytes.
        EXPECT_EQ(cipherText, QByteArray(126, '\0') + QByteArray(1, static_cast<char>(Small >> 8)) +
                                  QByteArray(1, static_cast<char>(Small & 0xff)));
        return;
    }
    FAIL() << "no small number has a block with a leading zero byte";
}

TEST_F(RsaHelperTest, RejectsBlocksNotBelowTheModulus)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    // The modulus is not below itself, 128 bytes of 0xff exceed it, and 129 bytes are longer than
    // it.
    EXPECT_THROW(helper.encrypt(modulus()), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(128, '\xff')), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(129, '\x01')), std::invalid_argument);
}

// Raw RSA turns whatever does not fit into garbage on the server's side, so a block the
// modulus cannot carry unchanged is refused before any padding.
TEST_F(RsaHelperTest, RefusesBlocksLongerThanTheModulusOrWithoutLeadingZero)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    const QByteArray exact = QByteArray(1, '\0') + QByteArray(127, 'k');
    EXPECT_EQ(decrypt(helper.encrypt(exact)), exact);
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\0') + QByteArray(128, 'k')), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(2, '\0') + QByteArray(128, 'k')), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(130, '\0')), std::invalid_argument);
    // A short block is also refused when its first byte is not zero.
    EXPECT_THROW(helper.encrypt(QByteArray("\x01short", 6)), std::invalid_argument);
    // This block lies below any 1024-bit modulus and is still refused because of its nonzero first
    // byte.
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\x7f') + QByteArray(127, '\0')), std::invalid_argument);
}

TEST_F(RsaHelperTest, RefusesInvalidKeysAndKeepsThePreviousOne)
{
    shared::TRsaHelper helper;
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\0')), std::runtime_error);

    // The modulus is a product of two odd primes and so is odd; adding one gives an even number of
    // the same length, which validation must reject.
    const QByteArray evenModulus =
        encodeUnsigned(s_keyPair->privateKey().GetModulus() + CryptoPP::Integer::One(), 128);
    for (const QByteArray& bad : {QByteArray(), QByteArray(1, '\x01'), evenModulus, QByteArray(128, '\0')})
    {
        try
        {
            helper.setPublicKey(bad);
            ADD_FAILURE() << bad.toHex().constData();
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Rsa public key validation failed");
        }
    }
    // None of the rejected keys was stored, so the helper still has no key and still refuses to
    // encrypt.
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\0')), std::runtime_error);

    helper.setPublicKey(modulus());
    // A key rejected after a good one leaves the good key in place, as the decryption below shows.
    EXPECT_THROW(helper.setPublicKey(evenModulus), std::runtime_error);
    const QByteArray block = QByteArray(1, '\0') + QByteArray(127, 'b');
    EXPECT_EQ(decrypt(helper.encrypt(block)), block);
}
