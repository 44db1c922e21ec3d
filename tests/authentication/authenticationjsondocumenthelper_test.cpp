/*
 * Tests the authentication JSON helper: building the login request and parsing characters, worlds,
 * play data, session and survey objects. Malformed top-level play data must throw
 * std::runtime_error whose message contains a given reason. A malformed single world or character
 * must instead be skipped with a logged warning while the good entries stay. More characters than
 * MaximumCharacterCount must throw.
 */
#include "authentication/authenticationjsondocumenthelper.h"

#include "support/logcollector.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <stdexcept>

using quelm::authentication::TAuthenticationJsonDocumentHelper;
using quelm::authentication::TCharacterData;
using quelm::authentication::TCharacterList;
using quelm::authentication::TLoginCredentials;
using quelm::authentication::TPlaySessionData;
using quelm::authentication::TWorldData;
using quelm::authentication::TWorldList;

namespace
{

// Invalid JSON or a top-level array gives an empty QJsonObject, which the tests then treat as a
// missing answer.
QJsonObject parseObject(const char* pJson)
{
    return QJsonDocument::fromJson(QByteArray(pJson)).object();
}

// A complete world with only the shared externaladdress; tests copy it and change one key at a
// time.
QJsonObject validWorld()
{
    return parseObject(R"({"id":1,"name":"Testworld","externaladdress":"game.example.org","externalport":7172,
                           "previewstate":0,"location":"EUR"})");
}

} // namespace

// Without a token the request has exactly four keys; a non-empty token adds a fifth.
TEST(AuthenticationJsonDocumentHelper, LoginRequestCarriesTheTokenOnlyWhenOneWasEntered)
{
    TAuthenticationJsonDocumentHelper pHelper;
    TLoginCredentials Credentials;
    Credentials.accountName = QStringLiteral("account");
    Credentials.password = QStringLiteral("secret");
    Credentials.stayLoggedIn = true;

    QJsonObject Request = pHelper.createLoginRequest(Credentials).object();
    EXPECT_EQ(Request.value("type").toString(), QStringLiteral("login"));
    EXPECT_EQ(Request.value("accountname").toString(), QStringLiteral("account"));
    EXPECT_EQ(Request.value("password").toString(), QStringLiteral("secret"));
    EXPECT_EQ(Request.value("stayloggedin"), QJsonValue(true));
    EXPECT_FALSE(Request.contains("token"));
    EXPECT_EQ(Request.size(), 4);

    Credentials.token = QStringLiteral("123456");
    Request = pHelper.createLoginRequest(Credentials).object();
    EXPECT_EQ(Request.value("token").toString(), QStringLiteral("123456"));
}

// The same Character is reused, so the second parse also shows that tutorial is reset to false and
// that ismale is not read when the "tutorial" key is absent. Both name and worldid are required.
TEST(AuthenticationJsonDocumentHelper, ReadsCharacterFlagsOnlyBehindTheTutorialKey)
{
    TAuthenticationJsonDocumentHelper pHelper;
    TCharacterData Character;
    ASSERT_TRUE(
        pHelper.parseCharacter(parseObject(R"({"name":"A","worldid":1,"tutorial":true})"), Character));
    EXPECT_TRUE(Character.tutorial);
    EXPECT_FALSE(Character.isMale);

    ASSERT_TRUE(pHelper.parseCharacter(parseObject(R"({"name":"B","worldid":2,"ismale":true})"), Character));
    EXPECT_EQ(Character.name, QStringLiteral("B"));
    EXPECT_EQ(Character.worldId, 2);
    EXPECT_FALSE(Character.tutorial);
    EXPECT_FALSE(Character.isMale);

    EXPECT_FALSE(pHelper.parseCharacter(parseObject(R"({"name":"C"})"), Character));
    EXPECT_FALSE(pHelper.parseCharacter(parseObject(R"({"worldid":3})"), Character));
}

// "EUR" maps to 1 and "eur" to 0, so the location match is case-sensitive. Both addresses come
// from externaladdress unless both the protected and unprotected keys are given.
TEST(AuthenticationJsonDocumentHelper, ReadsWorldsWithLocationsAndSeparateAddresses)
{
    TAuthenticationJsonDocumentHelper pHelper;
    TWorldData World;
    ASSERT_TRUE(pHelper.parseWorld(validWorld(), World));
    EXPECT_EQ(World.id, 1);
    EXPECT_EQ(World.port, 7172);
    EXPECT_EQ(World.location, 1);
    EXPECT_EQ(World.protectedAddress, QStringLiteral("game.example.org"));
    EXPECT_EQ(World.unprotectedAddress, QStringLiteral("game.example.org"));

    QJsonObject Object = validWorld();
    Object.insert("location", "eur");
    Object.insert("externaladdressprotected", "10.0.0.1");
    Object.insert("externaladdressunprotected", "::1");
    ASSERT_TRUE(pHelper.parseWorld(Object, World));
    EXPECT_EQ(World.location, 0);
    EXPECT_EQ(World.protectedAddress, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(World.unprotectedAddress, QStringLiteral("::1"));

    // Only one of the pair is ignored.
    Object = validWorld();
    Object.insert("externaladdressprotected", "10.0.0.1");
    ASSERT_TRUE(pHelper.parseWorld(Object, World));
    EXPECT_EQ(World.protectedAddress, QStringLiteral("game.example.org"));

    Object = validWorld();
    Object.remove("location");
    // A world without "location" is refused.
    EXPECT_FALSE(pHelper.parseWorld(Object, World));
}

// The character without worldid and the world without location are dropped. Worlds are keyed by
// id, so the later id 1 "Second" replaces "First"; port 65535 is the accepted upper edge and "BRA"
// maps to 3.
TEST(AuthenticationJsonDocumentHelper, PlayDataSkipsIncompleteEntriesAndLetsALaterWorldReplaceAnEarlierOne)
{
    TAuthenticationJsonDocumentHelper pHelper;
    const QJsonObject Answer = parseObject(R"({"playdata":{
        "characters":[{"name":"A","worldid":1},{"name":"NoWorld"},{"name":"B","worldid":2}],
        "worlds":[{"id":1,"name":"First","externaladdress":"127.0.0.1","externalport":1,"previewstate":0,"location":"USA"},
                  {"id":2,"name":"NoLocation","externaladdress":"127.0.0.1","externalport":2,"previewstate":0},
                  {"id":1,"name":"Second","externaladdress":"127.0.0.2","externalport":65535,"previewstate":1,"location":"BRA"}]}})");
    TCharacterList Characters;
    TWorldList Worlds;
    pHelper.parsePlayData(Answer, Characters, Worlds);
    ASSERT_EQ(Characters.size(), 2u);
    EXPECT_EQ(Characters[1].name, QStringLiteral("B"));
    ASSERT_EQ(Worlds.size(), 1u);
    EXPECT_EQ(Worlds.at(1).name, QStringLiteral("Second"));
    EXPECT_EQ(Worlds.at(1).port, 65535);
    EXPECT_EQ(Worlds.at(1).location, 3);
}

// Status is matched case-sensitively: "frozen" gives 1, "suspended" 2 and "Frozen" 0. A missing
// session object, a missing session key or an empty one throws.
TEST(AuthenticationJsonDocumentHelper, SessionMapsAccountStatusAndRequiresASessionKey)
{
    TAuthenticationJsonDocumentHelper pHelper;
    TPlaySessionData Session;
    pHelper.parseSession(
        parseObject(
            R"({"session":{"sessionkey":"k","ispremium":true,"premiumuntil":1700000000,"status":"frozen"}})"),
        Session);
    EXPECT_EQ(Session.sessionKey, QStringLiteral("k"));
    EXPECT_TRUE(Session.isPremium);
    EXPECT_EQ(Session.premiumUntil, 1700000000);
    EXPECT_EQ(Session.status, 1);
    pHelper.parseSession(parseObject(R"({"session":{"sessionkey":"k","status":"suspended"}})"), Session);
    EXPECT_EQ(Session.status, 2);
    pHelper.parseSession(parseObject(R"({"session":{"sessionkey":"k","status":"Frozen"}})"), Session);
    EXPECT_EQ(Session.status, 0);

    EXPECT_THROW(pHelper.parseSession(parseObject(R"({"playdata":{}})"), Session), std::runtime_error);
    EXPECT_THROW(pHelper.parseSession(parseObject(R"({"session":{"ispremium":true}})"), Session),
                 std::runtime_error);
    EXPECT_THROW(pHelper.parseSession(parseObject(R"({"session":{"sessionkey":""}})"), Session),
                 std::runtime_error);
}

// 4294967297 is 2^32 + 1, so keeping the low 32 bits gives 1. A survey that is not an object, has
// a negative id or is absent makes the call return false.
TEST(AuthenticationJsonDocumentHelper, SurveyIsReadOnlyFromACompleteObject)
{
    TAuthenticationJsonDocumentHelper pHelper;
    quelm::gamewindow::TSurveyInformation Survey;
    ASSERT_TRUE(pHelper.parseSurvey(parseObject(R"({"survey":{"id":4294967297,"invitationtext":"Tell us",
                                                   "invitationtoken":"t","endtimestamp":1800000000}})"),
                                    Survey));
    // Numbers keep their low 32 bits.
    EXPECT_EQ(Survey.id, 1u);
    EXPECT_EQ(Survey.invitationText, QStringLiteral("Tell us"));
    EXPECT_EQ(Survey.endTimestamp, 1800000000u);

    EXPECT_FALSE(pHelper.parseSurvey(parseObject(R"({"survey":"later"})"), Survey));
    EXPECT_FALSE(pHelper.parseSurvey(
        parseObject(R"({"survey":{"id":-1,"invitationtext":"x","invitationtoken":"t","endtimestamp":1}})"),
        Survey));
    EXPECT_FALSE(pHelper.parseSurvey(parseObject(R"({})"), Survey));
}

// description names the case in failure output; expectedReason must be a substring of the thrown
// or logged message.
struct TMalformedPlayData
{
    const char* description;
    const char* answer;
    const char* expectedReason;
};

class AuthenticationJsonDocumentHelperMalformed : public ::testing::TestWithParam<TMalformedPlayData>
{
};

// Any answer that is accepted fails the test; otherwise the exception text must contain the case's
// reason.
TEST_P(AuthenticationJsonDocumentHelperMalformed, RefusesTheAnswerWithAClearReason)
{
    TAuthenticationJsonDocumentHelper pHelper;
    TCharacterList Characters;
    TWorldList Worlds;
    try
    {
        pHelper.parsePlayData(parseObject(GetParam().answer), Characters, Worlds);
        FAIL() << "accepted: " << GetParam().description;
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_NE(std::string(Error.what()).find(GetParam().expectedReason), std::string::npos)
            << Error.what();
    }
}

// Builds a play-data answer with one world of id 7 by string-literal concatenation; FIELDS
// supplies the address and port keys and must not start with a comma, since the template already
// ends with one.
#define QUELM_WORLD(FIELDS)                                                                                  \
    R"({"playdata":{"characters":[],"worlds":[{"id":7,"name":"W","previewstate":0,"location":"EUR",)" FIELDS \
    "}]}}"

INSTANTIATE_TEST_SUITE_P(Values, AuthenticationJsonDocumentHelperMalformed,
                         ::testing::Values(TMalformedPlayData{"characters not an array",
                                                              R"({"playdata":{"characters":{},"worlds":[]}})",
                                                              "must be arrays"},
                                           TMalformedPlayData{"playdata not an object", R"({"playdata":[]})",
                                                              "\"playdata\" is not an object"}));

// One malformed world or character costs only that entry: the player still sees the rest.
class AuthenticationJsonDocumentHelperMalformedEntry : public ::testing::TestWithParam<TMalformedPlayData>
{
};

// Each case gets a good character and a good world with id 9 appended. Parsing must not throw,
// must keep exactly those two and must log the case's reason.
TEST_P(AuthenticationJsonDocumentHelperMalformedEntry, IsSkippedWithAWarningAndTheOthersKept)
{
    QJsonObject Object = parseObject(GetParam().answer);
    QJsonObject PlayData = Object.value("playdata").toObject();
    QJsonArray Characters = PlayData.value("characters").toArray();
    QJsonArray Worlds = PlayData.value("worlds").toArray();
    Characters.append(QJsonObject{{"name", "Good"}, {"worldid", 9}});
    Worlds.append(QJsonObject{{"id", 9},
                              {"name", "Fine"},
                              {"externaladdress", "127.0.0.1"},
                              {"externalport", 7172},
                              {"previewstate", 0},
                              {"location", "EUR"}});
    PlayData.insert("characters", Characters);
    PlayData.insert("worlds", Worlds);
    Object.insert("playdata", PlayData);

    TAuthenticationJsonDocumentHelper Helper;
    TCharacterList ParsedCharacters;
    TWorldList ParsedWorlds;
    quelm::test::TLogCollector Log;
    ASSERT_NO_THROW(Helper.parsePlayData(Object, ParsedCharacters, ParsedWorlds)) << GetParam().description;
    ASSERT_EQ(ParsedCharacters.size(), 1u);
    EXPECT_EQ(ParsedCharacters[0].name, QStringLiteral("Good"));
    ASSERT_EQ(ParsedWorlds.size(), 1u);
    EXPECT_EQ(ParsedWorlds.begin()->second.name, QStringLiteral("Fine"));
    EXPECT_TRUE(Log.hasMessageWith({QString::fromUtf8(GetParam().expectedReason)}))
        << Log.messages().join('\n').toStdString();
}

// The port must be an integer within 1..65535, not text or a fraction. Addresses must be a bare
// host name or IP without a path, port or space, ids must fit 32 bits, names must not exceed 64
// characters or contain control characters, and flags must be booleans.
INSTANTIATE_TEST_SUITE_P(
    Values, AuthenticationJsonDocumentHelperMalformedEntry,
    ::testing::Values(
        TMalformedPlayData{"port zero", QUELM_WORLD(R"("externaladdress":"127.0.0.1","externalport":0)"),
                           "port 0 is outside 1..65535"},
        TMalformedPlayData{"port too large",
                           QUELM_WORLD(R"("externaladdress":"127.0.0.1","externalport":65536)"),
                           "port 65536 is outside 1..65535"},
        TMalformedPlayData{"port as text",
                           QUELM_WORLD(R"("externaladdress":"127.0.0.1","externalport":"7172")"),
                           "\"externalport\" is not a 32-bit integer"},
        TMalformedPlayData{"fractional port",
                           QUELM_WORLD(R"("externaladdress":"127.0.0.1","externalport":7172.5)"),
                           "\"externalport\" is not a 32-bit integer"},
        TMalformedPlayData{"address with a path",
                           QUELM_WORLD(R"("externaladdress":"evil.org/x","externalport":7172)"),
                           "not a host name or IP address"},
        TMalformedPlayData{"address with a port",
                           QUELM_WORLD(R"("externaladdress":"evil.org:80","externalport":7172)"),
                           "not a host name or IP address"},
        TMalformedPlayData{"empty address", QUELM_WORLD(R"("externaladdress":"","externalport":7172)"),
                           "\"externaladdress\" is empty"},
        TMalformedPlayData{"address as number", QUELM_WORLD(R"("externaladdress":127,"externalport":7172)"),
                           "\"externaladdress\" is not a string"},
        TMalformedPlayData{
            "protected address malformed",
            QUELM_WORLD(R"("externaladdress":"127.0.0.1","externalport":7172,"externaladdressprotected":"a b",
                                          "externaladdressunprotected":"127.0.0.1")"),
            "not a host name or IP address"},
        TMalformedPlayData{
            "world id too large",
            R"({"playdata":{"characters":[],"worlds":[{"id":3000000000,"name":"W","externaladdress":"h",
                              "externalport":1,"previewstate":0,"location":"EUR"}]}})",
            "\"id\" is not a 32-bit integer"},
        TMalformedPlayData{
            "world name too long",
            R"({"playdata":{"characters":[],"worlds":[{"id":1,"name":"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                              "externaladdress":"h","externalport":1,"previewstate":0,"location":"EUR"}]}})",
            "longer than 64 characters"},
        TMalformedPlayData{"world is not an object", R"({"playdata":{"characters":[],"worlds":[5]}})",
                           "a world is not an object"},
        TMalformedPlayData{"character name with a line feed",
                           R"({"playdata":{"characters":[{"name":"A\nB","worldid":1}],"worlds":[]}})",
                           "control characters"},
        TMalformedPlayData{"character world id as text",
                           R"({"playdata":{"characters":[{"name":"A","worldid":"1"}],"worlds":[]}})",
                           "\"worldid\" is not a 32-bit integer"},
        TMalformedPlayData{
            "tutorial flag as number",
            R"({"playdata":{"characters":[{"name":"A","worldid":1,"tutorial":1}],"worlds":[]}})",
            "\"tutorial\" is not a boolean"}));

#undef QUELM_WORLD

// The inclusive loop builds MaximumCharacterCount + 1 entries, one over the limit, which must
// throw.
TEST(AuthenticationJsonDocumentHelper, RefusesMoreCharactersThanTheLimit)
{
    TAuthenticationJsonDocumentHelper pHelper;
    QJsonArray Characters;
    for (int Index = 0; Index <= TAuthenticationJsonDocumentHelper::MaximumCharacterCount; ++Index)
    {
        Characters.append(QJsonObject{{"name", QStringLiteral("C%1").arg(Index)}, {"worldid", 1}});
    }
    const QJsonObject Answer{{"playdata", QJsonObject{{"characters", Characters}, {"worlds", QJsonArray()}}}};
    TCharacterList Parsed;
    TWorldList Worlds;
    EXPECT_THROW(pHelper.parsePlayData(Answer, Parsed, Worlds), std::runtime_error);
}
