/*
 * Checks how the login protocol message handler answers the server's challenge and relays its
 * login messages. The fixture seeds the shared info with a non-ASCII character name, a session key
 * and a login value. It records every challenge, login and error signal into m_Events in emission
 * order, and keeps each login message in m_Logins. Together the tests cover the challenge→login
 * order, the fields of the login message, which encryption direction switches on, a fresh key per
 * challenge, a success message arriving without a challenge, text relaying, and mapping OS ids to
 * client OS codes.
 */
#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/loginprotocolmessagehandler.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace quelm::test
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using authentication::TLoginProtocolMessageHandler;

class LoginProtocolMessageHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "Å" checks the name survives conversion to the protobuf std::string and back through
        // QString::fromStdString as UTF-8.
        m_pInfo->setCharacterName(QString::fromUtf8("Ånna"));
        m_pInfo->setSessionKey(QStringLiteral("session"));
        // This value is expected back as content_version (1234) in the login message.
        m_pInfo->setLoginValue(1234);
        QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::gameLoginChallengeMessage,
                         [this] { m_Events.append(QStringLiteral("challenge")); });
        QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::sendLoginMessage,
                         [this](const pb::GameclientMessageLogin& Login)
                         {
                             m_Events.append(QStringLiteral("login"));
                             m_Logins.push_back(Login);
                         });
        QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::connectionError,
                         [this](const QString& Error)
                         { m_Events.append(QStringLiteral("error: ") + Error); });
    }

    pb::GameserverMessageLoginChallenge challenge(std::uint32_t Number, std::uint32_t Byte)
    {
        pb::GameserverMessageLoginChallenge message;
        message.set_challenge_number(Number);
        message.set_challenge_byte(Byte);
        return message;
    }

    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> m_pInfo =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    TLoginProtocolMessageHandler m_Handler{m_pInfo};
    QStringList m_Events;
    std::vector<pb::GameclientMessageLogin> m_Logins;
};

TEST_F(LoginProtocolMessageHandlerTest, AnswersTheChallengeWithANewKeyAndSwitchesReceivingToEncrypted)
{
    m_Handler.handleLoginChallengeMessage(challenge(0xCAFEBABE, 0x17));

    // The challenge signal must be emitted before the login message is sent.
    EXPECT_EQ(m_Events, (QStringList{QStringLiteral("challenge"), QStringLiteral("login")}));
    ASSERT_EQ(m_Logins.size(), 1u);
    const pb::GameclientMessageLogin& login = m_Logins.front();
    EXPECT_EQ(login.client_os(), pb::CLIENT_OS_LINUX);
    EXPECT_EQ(login.protocol_version(), 1110u);
    EXPECT_EQ(login.client_version(), 1110u);
    EXPECT_EQ(login.content_version(), 1234u);
    EXPECT_EQ(login.login_kind(), pb::LOGIN_KIND_0);
    const pb::LoginRSAEncryptedBlock& block = login.encrypted_block();
    EXPECT_EQ(QString::fromStdString(block.character_name()), QString::fromUtf8("Ånna"));
    EXPECT_EQ(block.session_key(), "session");
    EXPECT_EQ(block.challenge_number(), 0xCAFEBABEu);
    EXPECT_EQ(block.challenge_byte(), 0x17u);
    // The XTEA key sent inside the RSA block must be the same key stored in the info, because
    // incoming traffic is decrypted with it.
    EXPECT_EQ(QByteArray::fromStdString(block.xtea_key()), m_pInfo->key());

    // After the login is sent, only receiving is encrypted. Sending stays plain, and the handler
    // does not count as logged in until a success message arrives.
    EXPECT_TRUE(m_pInfo->isReceiveEncrypted());
    EXPECT_TRUE(m_pInfo->isLoginSent());
    EXPECT_FALSE(m_pInfo->isSendEncrypted());
    EXPECT_FALSE(m_Handler.isLoggedIn());
}

TEST_F(LoginProtocolMessageHandlerTest, EveryChallengeMakesANewKeyAndLogsOut)
{
    m_Handler.handleLoginChallengeMessage(challenge(1, 2));
    m_Handler.handleLoginSuccessMessage(pb::GameserverMessageLoginSuccess());
    EXPECT_TRUE(m_Handler.isLoggedIn());

    // A second challenge after a success resets the logged-in state, and its login carries a
    // different XTEA key, even though the challenge values (1, 2) are identical.
    m_Handler.handleLoginChallengeMessage(challenge(1, 2));
    EXPECT_FALSE(m_Handler.isLoggedIn());
    ASSERT_EQ(m_Logins.size(), 2u);
    EXPECT_NE(m_Logins[0].encrypted_block().xtea_key(), m_Logins[1].encrypted_block().xtea_key());
}

TEST_F(LoginProtocolMessageHandlerTest, ALoginSuccessWithoutChallengeIsAConnectionError)
{
    // A success with no challenge before it yields exactly one event, an error and no login.
    // Receiving stays unencrypted.
    m_Handler.handleLoginSuccessMessage(pb::GameserverMessageLoginSuccess());

    EXPECT_FALSE(m_Handler.isLoggedIn());
    ASSERT_EQ(m_Events.size(), 1);
    EXPECT_TRUE(m_Events.front().startsWith(QStringLiteral("error: "))) << m_Events.front().toStdString();
    EXPECT_FALSE(m_pInfo->isReceiveEncrypted());
}

TEST_F(LoginProtocolMessageHandlerTest, RelaysTheServersLoginTexts)
{
    QStringList texts;
    // -1 is a sentinel, so reading 42 afterwards proves the wait slot actually ran.
    std::int64_t waitSeconds = -1;
    QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::gameLoginErrorMessage,
                     [&](const QString& Text) { texts.append(Text); });
    QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::gameLoginAdviceMessage,
                     [&](const QString& Text) { texts.append(Text); });
    QObject::connect(&m_Handler, &TLoginProtocolMessageHandler::gameLoginWaitMessage,
                     [&](const QString& Text, ::shared::TSeconds Seconds)
                     {
                         texts.append(Text);
                         waitSeconds = Seconds.count();
                     });

    pb::GameserverMessageLoginError error;
    // The non-ASCII "ö" shows the server text is decoded as UTF-8 before being relayed.
    error.set_error_message("Wrong cöde");
    m_Handler.handleLoginErrorMessage(error);
    pb::GameserverMessageLoginAdvice advice;
    advice.set_advice_message("Be nice");
    m_Handler.handleLoginAdviceMessage(advice);
    pb::GameserverMessageLoginWait wait;
    wait.set_wait_message("Queue");
    wait.set_wait_seconds_until_next_try(42);
    m_Handler.handleLoginWaitMessage(wait);

    // The texts arrive in the order the three handlers were called: error, advice, wait.
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Wrong cöde"), QStringLiteral("Be nice"),
                                  QStringLiteral("Queue")}));
    EXPECT_EQ(waitSeconds, 42);
}

TEST(LoginProtocolMessageHandler, NamesTheOperatingSystemByItsCode)
{
    struct TCase
    {
        int operatingSystemId;
        pb::ClientOs code;
    };
    // Ids 0 and 1 map to Windows, 2 to macOS and 3 to Linux. The unknown id 17 falls back to
    // Windows.
    for (const TCase testCase :
         {TCase{0, pb::CLIENT_OS_WINDOWS}, TCase{1, pb::CLIENT_OS_WINDOWS}, TCase{2, pb::CLIENT_OS_MACOS},
          TCase{3, pb::CLIENT_OS_LINUX}, TCase{17, pb::CLIENT_OS_WINDOWS}})
    {
        EXPECT_EQ(TLoginProtocolMessageHandler::clientOsForOperatingSystem(testCase.operatingSystemId),
                  testCase.code)
            << testCase.operatingSystemId;
    }
}

} // namespace
} // namespace quelm::test
