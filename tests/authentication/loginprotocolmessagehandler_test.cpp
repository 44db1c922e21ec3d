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
        info->setCharacterName(QString::fromUtf8("Ånna"));
        info->setSessionKey(QStringLiteral("session"));
        info->setLoginValue(1234);
        QObject::connect(&handler, &TLoginProtocolMessageHandler::gameLoginChallengeMessage,
                         [this] { events.append(QStringLiteral("challenge")); });
        QObject::connect(&handler, &TLoginProtocolMessageHandler::sendLoginMessage,
                         [this](const pb::GameclientMessageLogin& login)
                         {
                             events.append(QStringLiteral("login"));
                             logins.push_back(login);
                         });
        QObject::connect(&handler, &TLoginProtocolMessageHandler::connectionError,
                         [this](const QString& error) { events.append(QStringLiteral("error: ") + error); });
    }

    pb::GameserverMessageLoginChallenge challenge(std::uint32_t number, std::uint32_t byte)
    {
        pb::GameserverMessageLoginChallenge message;
        message.set_challenge_number(number);
        message.set_challenge_byte(byte);
        return message;
    }

    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> info =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    TLoginProtocolMessageHandler handler{info};
    QStringList events;
    std::vector<pb::GameclientMessageLogin> logins;
};

TEST_F(LoginProtocolMessageHandlerTest, AnswersTheChallengeWithANewKeyAndSwitchesReceivingToEncrypted)
{
    handler.handleLoginChallengeMessage(challenge(0xCAFEBABE, 0x17));

    EXPECT_EQ(events, (QStringList{QStringLiteral("challenge"), QStringLiteral("login")}));
    ASSERT_EQ(logins.size(), 1u);
    const pb::GameclientMessageLogin& login = logins.front();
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
    EXPECT_EQ(QByteArray::fromStdString(block.xtea_key()), info->key());

    EXPECT_TRUE(info->isReceiveEncrypted());
    EXPECT_TRUE(info->isLoginSent());
    EXPECT_FALSE(info->isSendEncrypted());
    EXPECT_FALSE(handler.isLoggedIn());
}

TEST_F(LoginProtocolMessageHandlerTest, EveryChallengeMakesANewKeyAndLogsOut)
{
    handler.handleLoginChallengeMessage(challenge(1, 2));
    handler.handleLoginSuccessMessage(pb::GameserverMessageLoginSuccess());
    EXPECT_TRUE(handler.isLoggedIn());

    handler.handleLoginChallengeMessage(challenge(1, 2));
    EXPECT_FALSE(handler.isLoggedIn());
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_NE(logins[0].encrypted_block().xtea_key(), logins[1].encrypted_block().xtea_key());
}

TEST_F(LoginProtocolMessageHandlerTest, ALoginSuccessWithoutChallengeIsAConnectionError)
{
    handler.handleLoginSuccessMessage(pb::GameserverMessageLoginSuccess());

    EXPECT_FALSE(handler.isLoggedIn());
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events.front().startsWith(QStringLiteral("error: "))) << events.front().toStdString();
    EXPECT_FALSE(info->isReceiveEncrypted());
}

TEST_F(LoginProtocolMessageHandlerTest, RelaysTheServersLoginTexts)
{
    QStringList texts;
    std::int64_t waitSeconds = -1;
    QObject::connect(&handler, &TLoginProtocolMessageHandler::gameLoginErrorMessage,
                     [&](const QString& text) { texts.append(text); });
    QObject::connect(&handler, &TLoginProtocolMessageHandler::gameLoginAdviceMessage,
                     [&](const QString& text) { texts.append(text); });
    QObject::connect(&handler, &TLoginProtocolMessageHandler::gameLoginWaitMessage,
                     [&](const QString& text, ::shared::TSeconds seconds)
                     {
                         texts.append(text);
                         waitSeconds = seconds.count();
                     });

    pb::GameserverMessageLoginError error;
    error.set_error_message("Wrong cöde");
    handler.handleLoginErrorMessage(error);
    pb::GameserverMessageLoginAdvice advice;
    advice.set_advice_message("Be nice");
    handler.handleLoginAdviceMessage(advice);
    pb::GameserverMessageLoginWait wait;
    wait.set_wait_message("Queue");
    wait.set_wait_seconds_until_next_try(42);
    handler.handleLoginWaitMessage(wait);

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
