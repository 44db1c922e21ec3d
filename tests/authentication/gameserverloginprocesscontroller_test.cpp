/*
 * Checks how the game-server login controller handles a login it cannot send safely, and what it
 * keeps of the password after a login. The fixture builds a socket, wraps it in an encrypted
 * connection and shares one authentication info object with the controller. Every connectionError
 * is collected in m_Errors. A refused login must produce exactly one error naming the cause, leave
 * the socket unconnected and store no character name. A sent login must keep the character name
 * and session key, while the password field is cleared and only matched afterwards.
 */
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
        QObject::connect(&m_Controller, &TGameserverLoginProcessController::connectionError,
                         [this](const QString& Error) { m_Errors.append(Error); });
    }

    // Returns a request that passes every check. As a side effect it installs the test server's
    // RSA modulus on the fixture's shared info unless WithKey is false.
    authentication::TGameserverLoginRequestData request(bool WithKey = true)
    {
        if (WithKey)
        {
            m_pInfo->setRsaPublicKey(QByteArray::fromHex(TTestGameServer::publicKeyModulusHex().toLatin1()));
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

    // Members are built in declaration order, so the socket, connection and info must stay above
    // m_Controller, which takes the connection and info in its constructor.
    std::shared_ptr<QTcpSocket> m_pSocket = std::make_shared<QTcpSocket>();
    std::shared_ptr<network::TGameserverEncryptedConnection> m_pConnection =
        std::make_shared<network::TGameserverEncryptedConnection>(m_pSocket);
    std::shared_ptr<authentication::TAuthenticationAndEncryptionInfo> m_pInfo =
        std::make_shared<authentication::TAuthenticationAndEncryptionInfo>();
    TGameserverLoginProcessController m_Controller{m_pConnection, m_pInfo};
    QStringList m_Errors;
};

TEST_F(GameserverLoginProcessControllerTest, RefusesALoginThatCannotBeSentSafely)
{
    // Each case edits an otherwise valid request through change. withKey decides whether that
    // case's own info gets the RSA key. errorPart is a substring the single error text must
    // contain.
    struct TCase
    {
        const char* name;
        void (*change)(authentication::TGameserverLoginRequestData&);
        bool withKey;
        const char* errorPart;
    };
    // The ports fall outside 1..65535 at both ends. Ω lies outside Latin-1. U+0085 is in Latin-1
    // but is a C1 control character, so the world-name check covers more than just line feeds.
    const TCase cases[] = {
        {"no RSA key", [](authentication::TGameserverLoginRequestData&) {}, false, "RSA public key"},
        {"port 0", [](authentication::TGameserverLoginRequestData& Data) { Data.port = 0; }, true, "port 0"},
        {"port 65536", [](authentication::TGameserverLoginRequestData& Data) { Data.port = 65536; }, true,
         "port 65536"},
        {"negative port", [](authentication::TGameserverLoginRequestData& Data) { Data.port = -7171; }, true,
         "port -7171"},
        {"line feed in world",
         [](authentication::TGameserverLoginRequestData& Data) { Data.worldName = "Zera\nQuit"; }, true,
         "world name"},
        {"world outside Latin-1",
         [](authentication::TGameserverLoginRequestData& Data)
         { Data.worldName = QString::fromUtf8("ZΩra"); },
         true, "world name"},
        {"C1 control in world",
         [](authentication::TGameserverLoginRequestData& Data) { Data.worldName = QString(QChar(0x85)); },
         true, "world name"},
    };
    for (const TCase& testCase : cases)
    {
        // Fresh socket, connection and info for each case, so a key or stored name from one case
        // cannot leak into the next.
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
                         [&errors](const QString& Error) { errors.append(Error); });
        // Passing false leaves the fixture's info untouched. Whether a key exists depends only on
        // the per-case info set up above.
        authentication::TGameserverLoginRequestData data = request(false);
        testCase.change(data);

        controller.requestGameserverLogin(data);

        // ASSERT ends the test here, so errors.front() below is never reached on an empty list.
        ASSERT_EQ(errors.size(), 1) << testCase.name;
        EXPECT_TRUE(errors.front().contains(QString::fromLatin1(testCase.errorPart)))
            << errors.front().toStdString();
        // Both checks show the refusal happens before connecting and before the character name is
        // copied into the info.
        EXPECT_EQ(socket->state(), QAbstractSocket::UnconnectedState) << testCase.name;
        EXPECT_TRUE(info->characterName().isEmpty()) << testCase.name;
    }
}

TEST_F(GameserverLoginProcessControllerTest, KeepsOnlyADigestOfThePassword)
{
    m_Controller.requestGameserverLogin(request());
    // Aborting cuts off the connect attempt, so the assertions below only see state the controller
    // stored synchronously.
    m_pSocket->abort();

    ASSERT_TRUE(m_Controller.loginRequestData());
    EXPECT_TRUE(m_Controller.loginRequestData()->credentials.password.isEmpty());
    EXPECT_EQ(m_Controller.loginRequestData()->characterName, QStringLiteral("Anna"));
    // The session key is moved into the shared info even though the password is dropped from the
    // stored request.
    EXPECT_EQ(m_pInfo->sessionKey(), QStringLiteral("key"));

    // Matching is a case-insensitive substring search for the whole password "SeCret!". "secret"
    // fails because the "!" is missing, and an empty text never matches.
    EXPECT_TRUE(m_Controller.isLoginPasswordContainedIn(QStringLiteral("my secret! is here")));
    EXPECT_TRUE(m_Controller.isLoginPasswordContainedIn(QStringLiteral("SECRET!")));
    EXPECT_FALSE(m_Controller.isLoginPasswordContainedIn(QStringLiteral("secret")));
    EXPECT_FALSE(m_Controller.isLoginPasswordContainedIn(QString()));
}

// With no login, or a login with an empty password, nothing is ever reported as containing the
// password.
TEST_F(GameserverLoginProcessControllerTest, KnowsNoPasswordBeforeALoginOrForAnEmptyOne)
{
    EXPECT_FALSE(m_Controller.isLoginPasswordContainedIn(QStringLiteral("anything")));
    authentication::TGameserverLoginRequestData data = request();
    data.credentials.password.clear();
    m_Controller.requestGameserverLogin(data);
    m_pSocket->abort();
    EXPECT_FALSE(m_Controller.isLoginPasswordContainedIn(QStringLiteral("anything")));
    EXPECT_FALSE(m_Controller.isLoginPasswordContainedIn(QString()));
}

} // namespace
} // namespace quelm::test
