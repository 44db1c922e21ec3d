#include "authentication/authenticationandencryptioninfo.h"
#include "authentication/gameserverloginprocesscontroller.h"
#include "network/gameserverencryptedconnection.h"
#include "support/testgameserver.h"

#include <gtest/gtest.h>

#include <QtNetwork/QTcpSocket>

#include <memory>

namespace quelm::test
{
namespace
{

using authentication::TGameserverLoginProcessController;

class GameserverLoginProcessControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&controller, &TGameserverLoginProcessController::connectionError,
                         [this](const QString& error) { errors.append(error); });
    }

    authentication::TGameserverLoginRequestData request(bool withKey = true)
    {
        if (withKey)
        {
            info->setRsaPublicKey(QByteArray::fromHex(TTestGameServer::publicKeyModulusHex().toLatin1()));
        }
        authentication::TGameserverLoginRequestData data;
        data.credentials.accountName = QStringLiteral("account");
        data.credentials.password = QStringLiteral("SeCret!");
        data.credentials.sessionKey = QStringLiteral("key");
        data.characterName = QStringLiteral("Anna");
        // A port that nothing listens on would still be tried; these tests never get that far.
        data.address = QStringLiteral("127.0.0.1");
        data.port = 7171;
        data.worldName = QStringLiteral("Zera");
        return data;
    }

    std::shared_ptr<QTcpSocket> socket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> connection =
        std::make_shared<network::TGameserverEncryptedConnection>(socket);
    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> info =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    TGameserverLoginProcessController controller{connection, info};
    QStringList errors;
};

TEST_F(GameserverLoginProcessControllerTest, RefusesALoginThatCannotBeSentSafely)
{
    struct TCase
    {
        const char* name;
        void (*change)(authentication::TGameserverLoginRequestData&);
        bool withKey;
        const char* errorPart;
    };
    const TCase cases[] = {
        {"no RSA key", [](authentication::TGameserverLoginRequestData&) {}, false, "RSA public key"},
        {"port 0", [](authentication::TGameserverLoginRequestData& data) { data.port = 0; }, true, "port 0"},
        {"port 65536", [](authentication::TGameserverLoginRequestData& data) { data.port = 65536; }, true,
         "port 65536"},
        {"negative port", [](authentication::TGameserverLoginRequestData& data) { data.port = -7171; }, true,
         "port -7171"},
        {"line feed in world",
         [](authentication::TGameserverLoginRequestData& data) { data.worldName = "Zera\nQuit"; }, true,
         "world name"},
        {"world outside Latin-1",
         [](authentication::TGameserverLoginRequestData& data)
         { data.worldName = QString::fromUtf8("ZΩra"); },
         true, "world name"},
        {"C1 control in world",
         [](authentication::TGameserverLoginRequestData& data) { data.worldName = QString(QChar(0x85)); },
         true, "world name"},
    };
    for (const TCase& testCase : cases)
    {
        auto socket = std::make_shared<QTcpSocket>();
        auto connection = std::make_shared<network::TGameserverEncryptedConnection>(socket);
        auto info = std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
        if (testCase.withKey)
        {
            info->setRsaPublicKey(QByteArray::fromHex(TTestGameServer::publicKeyModulusHex().toLatin1()));
        }
        TGameserverLoginProcessController controller(connection, info);
        QStringList errors;
        QObject::connect(&controller, &TGameserverLoginProcessController::connectionError,
                         [&errors](const QString& error) { errors.append(error); });
        authentication::TGameserverLoginRequestData data = request(false);
        testCase.change(data);

        controller.requestGameserverLogin(data);

        ASSERT_EQ(errors.size(), 1) << testCase.name;
        EXPECT_TRUE(errors.front().contains(QString::fromLatin1(testCase.errorPart)))
            << errors.front().toStdString();
        EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState) << testCase.name;
        EXPECT_TRUE(info->characterName().isEmpty()) << testCase.name;
    }
}

TEST_F(GameserverLoginProcessControllerTest, KeepsOnlyADigestOfThePassword)
{
    controller.requestGameserverLogin(request());
    socket->abort();

    ASSERT_TRUE(controller.loginRequestData());
    EXPECT_TRUE(controller.loginRequestData()->credentials.password.isEmpty());
    EXPECT_EQ(controller.loginRequestData()->characterName, QStringLiteral("Anna"));
    EXPECT_EQ(info->sessionKey(), QStringLiteral("key"));

    EXPECT_TRUE(controller.isLoginPasswordContainedIn(QStringLiteral("my secret! is here")));
    EXPECT_TRUE(controller.isLoginPasswordContainedIn(QStringLiteral("SECRET!")));
    EXPECT_FALSE(controller.isLoginPasswordContainedIn(QStringLiteral("secret")));
    EXPECT_FALSE(controller.isLoginPasswordContainedIn(QString()));
}

TEST_F(GameserverLoginProcessControllerTest, KnowsNoPasswordBeforeALoginOrForAnEmptyOne)
{
    EXPECT_FALSE(controller.isLoginPasswordContainedIn(QStringLiteral("anything")));
    authentication::TGameserverLoginRequestData data = request();
    data.credentials.password.clear();
    controller.requestGameserverLogin(data);
    socket->abort();
    EXPECT_FALSE(controller.isLoginPasswordContainedIn(QStringLiteral("anything")));
    EXPECT_FALSE(controller.isLoginPasswordContainedIn(QString()));
}

} // namespace
} // namespace quelm::test
