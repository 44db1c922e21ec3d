/*
 * Tests per-session authentication and encryption state. It starts plain, without a login or an
 * RSA key. Each generateNewKey draws a new 16-byte XTEA key that the helper uses at once, checked
 * against the test game server's own XTEA. The RSA key is taken only from the configured modulus
 * and refused when it is empty, not hexadecimal, too short or even.
 */
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/gameserverrsapublickey.h"
#include "shared/xteahelper.h"
#include "support/testgameserver.h"
#include "testconfigfolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelm::test
{
namespace
{

using authentication::TAuthenticationAndEncryptionInfo;

TEST(AuthenticationAndEncryptionInfo, StartsPlainAndWithoutLogin)
{
    TAuthenticationAndEncryptionInfo info;
    EXPECT_FALSE(info.isReceiveEncrypted());
    EXPECT_FALSE(info.isSendEncrypted());
    EXPECT_FALSE(info.isLoginSent());
    EXPECT_FALSE(info.hasRsaPublicKey());
    info.setLoginSent();
    EXPECT_TRUE(info.isLoginSent());
}

TEST(AuthenticationAndEncryptionInfo, EveryNewKeyIsInstalledInTheXteaHelperAtOnce)
{
    TAuthenticationAndEncryptionInfo info;
    info.generateNewKey();
    const QByteArray first = info.key();
    info.generateNewKey();
    const QByteArray second = info.key();
    ASSERT_EQ(second.size(), 16);
    EXPECT_NE(first, second);

    // The server reads the key as four little-endian words, like the blocks.
    const QByteArray plain = QByteArray::fromHex("0102030405060708");
    const QByteArray cipher = info.xteaHelper()->encrypt(plain);
    EXPECT_EQ(TTestGameServer::xteaDecrypt(cipher, second), plain);
    EXPECT_EQ(cipher, TTestGameServer::xteaEncrypt(plain, second));
}

TEST(AuthenticationAndEncryptionInfo, TwoSessionsDrawDifferentKeys)
{
    TAuthenticationAndEncryptionInfo one;
    TAuthenticationAndEncryptionInfo two;
    one.generateNewKey();
    two.generateNewKey();
    EXPECT_NE(one.key(), two.key());
}

struct TRsaModulusCase
{
    const char* name;
    QString modulus;
    bool usable;
};

class GameserverRsaPublicKey : public ::testing::TestWithParam<TRsaModulusCase>
{
};

TEST_P(GameserverRsaPublicKey, ComesFromConfigIniOnly)
{
    // The folder writes the case's modulus into the config; the returned problem text is empty
    // exactly when the key is usable.
    TTestConfigFolder folder(GetParam().modulus);
    TAuthenticationAndEncryptionInfo info;

    const QString problem = authentication::installGameserverRsaPublicKey(*folder.config(), info);

    EXPECT_EQ(problem.isEmpty(), GetParam().usable) << problem.toStdString();
    EXPECT_EQ(info.hasRsaPublicKey(), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Config, GameserverRsaPublicKey,
    ::testing::Values(
        TRsaModulusCase{"TestServerKey", TTestGameServer::publicKeyModulusHex(), true},
        TRsaModulusCase{"Empty", QString(), false},
        TRsaModulusCase{"NotHexadecimal", QString(256, QLatin1Char('Z')), false},
        TRsaModulusCase{"TooShort", QStringLiteral("C3"), false},
        TRsaModulusCase{"Even", TTestGameServer::publicKeyModulusHex().left(255) + QLatin1Char('0'), false}),
    [](const ::testing::TestParamInfo<TRsaModulusCase>& info) { return std::string(info.param.name); });

TEST(AuthenticationAndEncryptionInfo, KeepsNoKeyThatFailsValidation)
{
    TAuthenticationAndEncryptionInfo info;
    // A one-byte key fails validation, throws, and leaves no key stored.
    EXPECT_THROW(info.setRsaPublicKey(QByteArray::fromHex("0f")), std::runtime_error);
    EXPECT_FALSE(info.hasRsaPublicKey());
}

} // namespace
} // namespace quelm::test
