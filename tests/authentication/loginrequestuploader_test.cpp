/*
 * Tests the login uploader against a local test login service. The fixture seeds one account, two
 * worlds, two characters and premium data. makeUploader wires a fresh uploader to a real JSON POST
 * sender and helper, and TResultSpies watches the uploader's four result signals. Each test calls
 * requestLogin, waits until some result arrives, then checks which signal fired, what the service
 * received and what the uploader kept. The parameterised suite queues raw answers to show that bad
 * answers fail the login and wipe earlier results; other tests cover surveys, two-factor tokens,
 * aborts and a refused plain-HTTP URL.
 */
#include "authentication/authenticationjsondocumenthelper.h"
#include "authentication/loginrequestuploader.h"
#include "shared/jsondocumenthttppostsender.h"
#include "support/testhelpers.h"
#include "support/testloginservice.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>

#include <memory>

using quelm::authentication::TAuthenticationJsonDocumentHelper;
using quelm::authentication::TLoginCredentials;
using quelm::authentication::TLoginRequestUploader;
using quelm::test::TTestLoginService;

namespace
{

// The fixture owns the test login service, so each test starts with a fresh service holding the
// same seeded data; tests that need other data change the service before building the uploader.
class LoginRequestUploaderTest : public ::testing::Test
{
protected:
    LoginRequestUploaderTest()
    {
        // The password matches the default of credentials(), so a plain credentials() call logs in
        // unless a test changes the account or passes another password.
        m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"));
        // World ids 1 and 2 are the keys later used with worldList().at(); the ports and addresses
        // are only echoed back, and nothing connects to them.
        m_Service.addWorld(
            {1, QStringLiteral("Testworld"), QStringLiteral("127.0.0.1"), 7172, QStringLiteral("EUR"), 0});
        m_Service.addWorld(
            {2, QStringLiteral("Otherworld"), QStringLiteral("localhost"), 7173, QStringLiteral("USA"), 1});
        // The assertions expect Knight back as male and Sorceress with the tutorial flag, so
        // Knight's last field and Sorceress's third field are the ones reported as isMale and
        // tutorial.
        m_Service.addCharacter({QStringLiteral("Knight"), 1, false, true});
        m_Service.addCharacter({QStringLiteral("Sorceress"), 2, true, false});
        // These premium values are only echoed: the first test expects isPremium true and
        // premiumUntil equal to the same number.
        m_Service.setPremium(true, 1800000000);
    }

    // Each call builds an independent uploader with its own sender and helper, so state left by
    // one uploader never reaches another.
    std::unique_ptr<TLoginRequestUploader> makeUploader(const QString& Url)
    {
        return std::make_unique<TLoginRequestUploader>(
            Url, std::make_shared<shared::TJsonDocumentHttpPostSender>(),
            std::make_shared<TAuthenticationJsonDocumentHelper>());
    }

    // The defaults give the fixture account with its right password and no token; with an empty
    // token the request body leaves out the "token" key, as the first test checks.
    static TLoginCredentials credentials(const QString& Password = QStringLiteral("secret"),
                                         const QString& Token = QString())
    {
        TLoginCredentials Credentials;
        Credentials.accountName = QStringLiteral("account");
        Credentials.password = Password;
        Credentials.token = Token;
        Credentials.stayLoggedIn = true;
        return Credentials;
    }

    // Waits for exactly one of the four results.
    struct TResultSpies
    {
        // Spies count only signals emitted after they are built, which is why tests making two
        // requests build a new TResultSpies in a fresh scope for each one.
        explicit TResultSpies(TLoginRequestUploader* pUploader)
            : successful(pUploader, &TLoginRequestUploader::loginSuccessful),
              successfulWithSurvey(pUploader, &TLoginRequestUploader::loginSuccessfulWithSurvey),
              failed(pUploader, &TLoginRequestUploader::loginFailed),
              missingToken(pUploader, &TLoginRequestUploader::loginFailedDueToMissingTwoFactorToken)
        {
        }
        // A value above one after waitForOne means the uploader reported more than one outcome for
        // a single request.
        int total() const
        {
            return successful.count() + successfulWithSurvey.count() + failed.count() + missingToken.count();
        }
        // Returns false if no result arrives within waitUntil's default wait; the tests turn that
        // into an ASSERT failure before reading any spy.
        bool waitForOne() const
        {
            return quelm::test::waitUntil([this]() { return total() >= 1; });
        }
        QSignalSpy successful;
        QSignalSpy successfulWithSurvey;
        QSignalSpy failed;
        QSignalSpy missingToken;
    };

    TTestLoginService m_Service;
};

} // namespace

// After the result, both sides are checked: the service got exactly one request with no protocol
// errors, and the uploader holds the parsed characters, worlds keyed by id, session key and
// premium data.
TEST_F(LoginRequestUploaderTest, SuccessfulLoginParsesCharactersWorldsAndSession)
{
    auto Uploader = makeUploader(m_Service.url().toString());
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(Spies.waitForOne());
    // The uploader's error message is printed on failure to show why success did not come.
    ASSERT_EQ(Spies.successful.count(), 1) << Uploader->loginErrorMessage().toStdString();
    EXPECT_EQ(Spies.total(), 1);

    ASSERT_EQ(m_Service.loginRequestCount(), 1);
    EXPECT_TRUE(m_Service.requestErrors().isEmpty()) << m_Service.requestErrors().join("; ").toStdString();
    EXPECT_FALSE(m_Service.requestBodies()[0].contains("token"));
    EXPECT_EQ(m_Service.requestBodies()[0].value("stayloggedin"), QJsonValue(true));

    const auto Characters = Uploader->characterList();
    ASSERT_EQ(Characters.size(), 2u);
    EXPECT_EQ(Characters[0].name, QStringLiteral("Knight"));
    EXPECT_TRUE(Characters[0].isMale);
    EXPECT_TRUE(Characters[1].tutorial);
    const auto Worlds = Uploader->worldList();
    ASSERT_EQ(Worlds.size(), 2u);
    EXPECT_EQ(Worlds.at(1).port, 7172);
    // The second world was added with a text location, yet the parsed world carries a number, 2;
    // its address comes back as protectedAddress.
    EXPECT_EQ(Worlds.at(2).location, 2);
    EXPECT_EQ(Worlds.at(2).protectedAddress, QStringLiteral("localhost"));
    // The service makes a session key per login, so the key is compared against lastSessionKey()
    // rather than a fixed string.
    EXPECT_EQ(Uploader->playSessionData().sessionKey, m_Service.lastSessionKey());
    EXPECT_TRUE(Uploader->playSessionData().isPremium);
    EXPECT_EQ(Uploader->playSessionData().premiumUntil, 1800000000);

    // clearTutorialFlag finds the character by name and clears the flag in the list the uploader
    // keeps, as the next read shows.
    Uploader->clearTutorialFlag(QStringLiteral("Sorceress"));
    EXPECT_FALSE(Uploader->characterList()[1].tutorial);
}

// With a survey set on the service, a good login emits loginSuccessfulWithSurvey instead of
// loginSuccessful, and the survey's id and token are parsed from the answer.
TEST_F(LoginRequestUploaderTest, SurveyInvitationComesWithItsOwnSignal)
{
    m_Service.setSurvey(QJsonObject{
        {"id", 9}, {"invitationtext", "Please"}, {"invitationtoken", "tok"}, {"endtimestamp", 5}});
    auto Uploader = makeUploader(m_Service.url().toString());
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(Spies.waitForOne());
    ASSERT_EQ(Spies.successfulWithSurvey.count(), 1);
    EXPECT_EQ(Uploader->surveyInformation().id, 9u);
    EXPECT_EQ(Uploader->surveyInformation().invitationToken, QStringLiteral("tok"));
}

// The account now needs a token. The first attempt without one must end in
// loginFailedDueToMissingTwoFactorToken alone. The retry with the same password plus the token
// succeeds and sends the token in its body.
TEST_F(LoginRequestUploaderTest, TwoFactorTokenIsAskedForThenAccepted)
{
    m_Service.setAccount(QStringLiteral("account"), QStringLiteral("secret"), QStringLiteral("424242"));
    auto Uploader = makeUploader(m_Service.url().toString());
    {
        TResultSpies Spies(Uploader.get());
        Uploader->requestLogin(credentials());
        ASSERT_TRUE(Spies.waitForOne());
        EXPECT_EQ(Spies.missingToken.count(), 1);
        EXPECT_EQ(Spies.total(), 1);
    }
    {
        TResultSpies Spies(Uploader.get());
        Uploader->requestLogin(credentials(QStringLiteral("secret"), QStringLiteral("424242")));
        ASSERT_TRUE(Spies.waitForOne());
        EXPECT_EQ(Spies.successful.count(), 1);
    }
    // requestBodies keeps one body per request in order, so index 1 is the retry.
    ASSERT_EQ(m_Service.loginRequestCount(), 2);
    EXPECT_EQ(m_Service.requestBodies()[1].value("token").toString(), QStringLiteral("424242"));
    EXPECT_TRUE(m_Service.requestErrors().isEmpty()) << m_Service.requestErrors().join("; ").toStdString();
}

// The service's failure text is passed unchanged as the first argument of loginFailed and is also
// kept as loginErrorMessage, and no characters are kept.
TEST_F(LoginRequestUploaderTest, WrongPasswordFailsWithTheServiceMessage)
{
    auto Uploader = makeUploader(m_Service.url().toString());
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials(QStringLiteral("wrong")));
    ASSERT_TRUE(Spies.waitForOne());
    ASSERT_EQ(Spies.failed.count(), 1);
    EXPECT_EQ(Spies.failed.at(0).at(0).toString(),
              QStringLiteral("Account name or password is not correct."));
    EXPECT_EQ(Uploader->loginErrorMessage(), QStringLiteral("Account name or password is not correct."));
    EXPECT_TRUE(Uploader->characterList().empty());
}

// In each bad-answer case, description labels a failing case, body is queued as the service's raw
// answer, and expectedText must appear in the failure message.
struct TMalformedAnswer
{
    const char* description;
    const char* body;
    const char* expectedText;
};

class LoginRequestUploaderMalformedAnswer : public LoginRequestUploaderTest,
                                            public ::testing::WithParamInterface<TMalformedAnswer>
{
};

// The second request receives the queued raw body. It must produce loginFailed alone, with a
// message containing the expected text, and leave the character list, world list and session key
// empty.
TEST_P(LoginRequestUploaderMalformedAnswer, FailsTheLoginAndKeepsNoResults)
{
    auto Uploader = makeUploader(m_Service.url().toString());
    // A good login first, so that the failed one must also clear what it held.
    {
        TResultSpies Spies(Uploader.get());
        Uploader->requestLogin(credentials());
        ASSERT_TRUE(Spies.waitForOne());
        ASSERT_EQ(Spies.successful.count(), 1);
    }
    m_Service.queueRawAnswer(GetParam().body);
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(Spies.waitForOne());
    ASSERT_EQ(Spies.failed.count(), 1) << GetParam().description;
    EXPECT_EQ(Spies.total(), 1);
    const QString Message = Spies.failed.at(0).at(0).toString();
    // QString::contains with an empty string is true, so the "answer is not JSON" case only checks
    // that the login fails, not its wording.
    EXPECT_TRUE(Message.contains(QLatin1String(GetParam().expectedText))) << Message.toStdString();
    EXPECT_TRUE(Uploader->characterList().empty());
    EXPECT_TRUE(Uploader->worldList().empty());
    EXPECT_TRUE(Uploader->playSessionData().sessionKey.isEmpty());
}

// Each case breaks one rule: a missing or wrongly typed session, session key or premium field,
// non-array play data, a non-object or non-JSON answer, or an error code given as text.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoginRequestUploaderMalformedAnswer,
    ::testing::Values(
        TMalformedAnswer{"missing session", R"({"playdata":{"characters":[],"worlds":[]}})",
                         "no \"session\""},
        TMalformedAnswer{"empty object", R"({})", "no \"session\""},
        TMalformedAnswer{"session is text", R"({"session":"abc"})", "\"session\" is not an object"},
        TMalformedAnswer{"session key is a number", R"({"session":{"sessionkey":5}})",
                         "\"sessionkey\" is not a string"},
        TMalformedAnswer{"premium flag is text", R"({"session":{"sessionkey":"k","ispremium":"yes"}})",
                         "\"ispremium\" is not a boolean"},
        TMalformedAnswer{"negative premium end", R"({"session":{"sessionkey":"k","premiumuntil":-5}})",
                         "negative"},
        TMalformedAnswer{"characters of wrong type",
                         R"({"session":{"sessionkey":"k"},"playdata":{"characters":"A","worlds":[]}})",
                         "must be arrays"},
        TMalformedAnswer{"answer is an array", R"([1,2])", "not a JSON object"},
        TMalformedAnswer{"answer is not JSON", R"(<html>)", ""},
        TMalformedAnswer{"error code as text", R"({"errorCode":"6"})", "errorCode"}));

// The two worlds differ only in id, name and port. The first world's port, 70000, lies outside the
// 0 to 65535 TCP range, and the test expects that world dropped while the login still succeeds.
TEST_F(LoginRequestUploaderTest, MalformedWorldIsSkippedAndTheLoginSucceeds)
{
    auto Uploader = makeUploader(m_Service.url().toString());
    m_Service.queueRawAnswer(
        R"({"session":{"sessionkey":"k"},"playdata":{"characters":[{"name":"A","worldid":1}],
                            "worlds":[{"id":1,"name":"W","externaladdress":"127.0.0.1","externalport":70000,
                            "previewstate":0,"location":"EUR"},
                            {"id":2,"name":"V","externaladdress":"127.0.0.1","externalport":7172,
                            "previewstate":0,"location":"EUR"}]}})");
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(Spies.waitForOne());
    ASSERT_EQ(Spies.successful.count(), 1);
    ASSERT_EQ(Uploader->worldList().size(), 1u);
    EXPECT_EQ(Uploader->worldList().at(2).name, QStringLiteral("V"));
    // The character is kept although its worldid names the dropped world.
    EXPECT_EQ(Uploader->characterList().size(), 1u);
    EXPECT_EQ(Uploader->playSessionData().sessionKey, QStringLiteral("k"));
}

// queueNoAnswer makes the service hold its response, so the request stays in flight until
// abortLogin. The two waits make sure the request has reached the server before the abort.
TEST_F(LoginRequestUploaderTest, AbortCancelsTheRequestInFlightAndDropsItsAnswer)
{
    m_Service.queueNoAnswer();
    auto Uploader = makeUploader(m_Service.url().toString());
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(m_Service.waitForLoginRequests(1));
    ASSERT_TRUE(quelm::test::waitUntil([this]() { return m_Service.httpServer().heldResponseCount() == 1; }));
    EXPECT_TRUE(Uploader->isLoginPending());

    Uploader->abortLogin();
    EXPECT_FALSE(Uploader->isLoginPending());
    // The connection goes away, so the held answer can never be delivered.
    EXPECT_TRUE(quelm::test::waitUntil([this]() { return m_Service.httpServer().heldResponseCount() == 0; }));
    // releaseHeldResponses returns how many held answers it could still send; zero confirms
    // nothing from the aborted request is left to arrive.
    EXPECT_EQ(m_Service.httpServer().releaseHeldResponses(), 0);

    // A new login after the abort gets its own answer, not the aborted one's.
    Uploader->requestLogin(credentials());
    // The spies were built before the first request, so a total of one shows the aborted request
    // emitted no result of its own.
    ASSERT_TRUE(Spies.waitForOne());
    EXPECT_EQ(Spies.successful.count(), 1);
    EXPECT_EQ(Spies.total(), 1);
}

// A plain-HTTP URL to a host other than the local one must fail with a non-empty message, and the
// test service sees no request.
TEST_F(LoginRequestUploaderTest, RefusesPlainHttpToARemoteHostWithoutSendingAnything)
{
    auto Uploader = makeUploader(QStringLiteral("http://login.example.org/login"));
    TResultSpies Spies(Uploader.get());
    Uploader->requestLogin(credentials());
    ASSERT_TRUE(Spies.waitForOne());
    ASSERT_EQ(Spies.failed.count(), 1);
    EXPECT_FALSE(Spies.failed.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(m_Service.loginRequestCount(), 0);
}
