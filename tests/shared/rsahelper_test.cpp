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
    static QByteArray modulus() { return s_keyPair->modulus(); }

    static QByteArray decrypt(const QByteArray& cipherText) { return s_keyPair->decrypt(cipherText); }
};

} // namespace

TEST_F(RsaHelperTest, EncryptedBlockDecryptsWithThePrivateKey)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    QByteArray block(128, '\0');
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
    EXPECT_EQ(first.left(block.size()), block);
    EXPECT_EQ(second.left(block.size()), block);
    EXPECT_NE(first.mid(block.size()), second.mid(block.size()));
}

TEST_F(RsaHelperTest, KeepsLeadingZeroBytesOfTheResult)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    // The block whose encryption is 5 gives a result of 127 zero bytes and one 05.
    const QByteArray block = s_keyPair->applyPrivate(CryptoPP::Integer(5));
    const QByteArray cipherText = helper.encrypt(block);
    EXPECT_EQ(cipherText, QByteArray(127, '\0') + QByteArray(1, '\x05'));
}

TEST_F(RsaHelperTest, RejectsBlocksNotBelowTheModulus)
{
    shared::TRsaHelper helper;
    helper.setPublicKey(modulus());
    EXPECT_THROW(helper.encrypt(modulus()), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(128, '\xff')), std::invalid_argument);
    EXPECT_THROW(helper.encrypt(QByteArray(129, '\x01')), std::invalid_argument);
}

TEST_F(RsaHelperTest, RefusesInvalidKeysAndKeepsThePreviousOne)
{
    shared::TRsaHelper helper;
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\0')), std::runtime_error);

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
    EXPECT_THROW(helper.encrypt(QByteArray(1, '\0')), std::runtime_error);

    helper.setPublicKey(modulus());
    EXPECT_THROW(helper.setPublicKey(evenModulus), std::runtime_error);
    const QByteArray block = QByteArray(1, '\0') + QByteArray(127, 'b');
    EXPECT_EQ(decrypt(helper.encrypt(block)), block);
}
