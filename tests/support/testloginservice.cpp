/*
 * Serves a fake login endpoint on a test HTTP server for client tests. Each request to the login
 * path is recorded, and its method and JSON body are checked against the login request's form,
 * with each problem appended to the error list. Then an answer is queued for the server to send
 * back. Answers scripted with queueRawAnswer or queueNoAnswer are used first, oldest first.
 * Otherwise answerFor picks a success or an error from the configured accounts. The setters only
 * store state that is read when a request arrives, so a test may change them between logins.
 */
#include "testloginservice.h"

#include "testhelpers.h"

#include <algorithm>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QRandomGenerator>

namespace quelm::test
{

// Used both to build url() and to filter incoming paths, so a request only counts as a login when
// its path equals these bytes exactly.
const char* const TTestLoginService::LoginPath = "/login";

namespace
{

// Builds the compact error body the client sees on failure, e.g. errorAnswer(3, "x") gives
// {"errorCode":3,"errorMessage":"x"}.
QByteArray errorAnswer(int Code, const QString& Message)
{
    QJsonObject Answer;
    Answer.insert(QStringLiteral("errorCode"), Code);
    Answer.insert(QStringLiteral("errorMessage"), Message);
    return QJsonDocument(Answer).toJson(QJsonDocument::Compact);
}

} // namespace

TTestLoginService::TTestLoginService(QObject* pParent) : QObject(pParent)
{
    // The server asks for its answer right after this signal, so an answer queued here is the
    // one that request gets.
    connect(&m_Server, &TTestHttpServer::requestReceived, this, &TTestLoginService::onRequestReceived);
}

TTestLoginService::~TTestLoginService() = default;

QUrl TTestLoginService::url() const
{
    return m_Server.url(QString::fromLatin1(LoginPath));
}

// Replaces the primary account outright. answerFor reads these three fields on every request, so
// the new values apply from the next login on.
void TTestLoginService::setAccount(const QString& AccountName, const QString& Password,
                                   const QString& TwoFactorToken)
{
    m_AccountName = AccountName;
    m_Password = Password;
    m_TwoFactorToken = TwoFactorToken;
}

// Worlds and characters are shared by every account and serialized in insertion order. Duplicates
// are kept as given.
void TTestLoginService::addWorld(const TWorld& World)
{
    m_Worlds.append(World);
}

void TTestLoginService::addCharacter(const TCharacter& Character)
{
    m_Characters.append(Character);
}

void TTestLoginService::setPremium(bool IsPremium, qint64 PremiumUntil)
{
    m_IsPremium = IsPremium;
    m_PremiumUntil = PremiumUntil;
}

void TTestLoginService::setSurvey(const QJsonObject& Survey)
{
    m_Survey = Survey;
}

void TTestLoginService::addAccount(const QString& AccountName, const QString& Password,
                                   const QJsonObject& Survey)
{
    // Further accounts are checked before the primary one, in insertion order, and the first match
    // wins. They never go through the two-factor check.
    m_FurtherAccounts.append({AccountName, Password, Survey});
}

void TTestLoginService::queueRawAnswer(const QByteArray& Body)
{
    // Scripted answers are consumed one per login request, oldest first, whatever the request's
    // credentials, and they issue no session key.
    m_ScriptedAnswers.push_back({Body, false});
}

void TTestLoginService::queueNoAnswer()
{
    // The noAnswer flag makes onRequestReceived queue a held response instead of a JSON one.
    m_ScriptedAnswers.push_back({QByteArray(), true});
}

bool TTestLoginService::isIssuedSessionKey(const QString& SessionKey) const
{
    return m_IssuedSessionKeys.contains(SessionKey);
}

bool TTestLoginService::hasCharacter(const QString& Name) const
{
    return std::any_of(m_Characters.begin(), m_Characters.end(),
                       [&Name](const TCharacter& Character) { return Character.name == Name; });
}

// The count includes malformed requests, because every request to the login path appends a body,
// even an empty one.
bool TTestLoginService::waitForLoginRequests(int Count, int TimeoutMilliseconds) const
{
    return waitUntil([this, Count]() { return loginRequestCount() >= Count; }, TimeoutMilliseconds);
}

void TTestLoginService::checkRequest(const QJsonObject& Request)
{
    static const QSet<QString> KnownKeys = {QStringLiteral("type"), QStringLiteral("accountname"),
                                            QStringLiteral("password"), QStringLiteral("token"),
                                            QStringLiteral("stayloggedin")};
    // Reports one error per key outside the five known ones, so a misspelt key shows up by name.
    for (auto Member = Request.begin(); Member != Request.end(); ++Member)
    {
        if (!KnownKeys.contains(Member.key()))
        {
            m_RequestErrors.append(QStringLiteral("unknown key \"%1\"").arg(Member.key()));
        }
    }
    // A missing "type" reads as an empty string and so fails here too.
    if (Request.value(QStringLiteral("type")).toString() != QLatin1String("login"))
    {
        m_RequestErrors.append(QStringLiteral("\"type\" is not \"login\""));
    }
    if (!Request.value(QStringLiteral("accountname")).isString())
    {
        m_RequestErrors.append(QStringLiteral("\"accountname\" is not a string"));
    }
    if (!Request.value(QStringLiteral("password")).isString())
    {
        m_RequestErrors.append(QStringLiteral("\"password\" is not a string"));
    }
    // "token" is optional, but when present it must be a non-empty string. So an absent token
    // passes, while "token": "" or "token": 5 each add this error.
    if (Request.contains(QStringLiteral("token")) &&
        (!Request.value(QStringLiteral("token")).isString() ||
         Request.value(QStringLiteral("token")).toString().isEmpty()))
    {
        m_RequestErrors.append(QStringLiteral("\"token\" is present but not a non-empty string"));
    }
    // "stayloggedin" is required: a missing value is undefined, not a boolean, and so is reported.
    if (!Request.value(QStringLiteral("stayloggedin")).isBool())
    {
        m_RequestErrors.append(QStringLiteral("\"stayloggedin\" is not a boolean"));
    }
}

QByteArray TTestLoginService::successAnswer(const QJsonObject& Survey)
{
    // Sixteen random bytes from the system generator are hex-encoded into a 32-character key.
    QByteArray KeyBytes(16, '\0');
    QRandomGenerator::system()->generate(KeyBytes.begin(), KeyBytes.end());
    m_LastSessionKey = QString::fromLatin1(KeyBytes.toHex());
    // The key is also kept in the set, so isIssuedSessionKey accepts every key issued so far, not
    // only the last one.
    m_IssuedSessionKeys.insert(m_LastSessionKey);
    QJsonObject Session;
    Session.insert(QStringLiteral("sessionkey"), m_LastSessionKey);
    Session.insert(QStringLiteral("ispremium"), m_IsPremium);
    // JSON numbers are doubles in QJsonValue, so the qint64 is converted before insertion.
    Session.insert(QStringLiteral("premiumuntil"), static_cast<double>(m_PremiumUntil));
    Session.insert(QStringLiteral("status"), QStringLiteral("active"));

    QJsonArray Worlds;
    for (const TWorld& World : m_Worlds)
    {
        QJsonObject Object;
        Object.insert(QStringLiteral("id"), World.id);
        Object.insert(QStringLiteral("name"), World.name);
        Object.insert(QStringLiteral("externaladdress"), World.address);
        Object.insert(QStringLiteral("externalport"), World.port);
        Object.insert(QStringLiteral("previewstate"), World.previewState);
        Object.insert(QStringLiteral("location"), World.location);
        Worlds.append(Object);
    }
    QJsonArray Characters;
    for (const TCharacter& Character : m_Characters)
    {
        QJsonObject Object;
        Object.insert(QStringLiteral("name"), Character.name);
        Object.insert(QStringLiteral("worldid"), Character.worldId);
        Object.insert(QStringLiteral("tutorial"), Character.tutorial);
        Object.insert(QStringLiteral("ismale"), Character.isMale);
        Characters.append(Object);
    }
    QJsonObject PlayData;
    PlayData.insert(QStringLiteral("worlds"), Worlds);
    PlayData.insert(QStringLiteral("characters"), Characters);

    QJsonObject Answer;
    Answer.insert(QStringLiteral("session"), Session);
    Answer.insert(QStringLiteral("playdata"), PlayData);
    // An empty survey leaves the "survey" key out of the answer entirely.
    if (!Survey.isEmpty())
    {
        Answer.insert(QStringLiteral("survey"), Survey);
    }
    return QJsonDocument(Answer).toJson(QJsonDocument::Compact);
}

// Decides in a fixed order: further accounts first, then the primary credentials, then the
// two-factor token. With a primary token of "123456", a request without a token gets
// MissingTwoFactorTokenErrorCode (6), while one with "654321" gets WrongCredentialsErrorCode (3).
QByteArray TTestLoginService::answerFor(const QJsonObject& Request)
{
    for (const TFurtherAccount& Account : m_FurtherAccounts)
    {
        if (Request.value(QStringLiteral("accountname")).toString() == Account.name &&
            Request.value(QStringLiteral("password")).toString() == Account.password)
        {
            return successAnswer(Account.survey);
        }
    }
    // When the body failed to parse it is empty, so both fields read as empty strings. Such a
    // request passes this check only when the primary account name and password are themselves
    // empty.
    if (Request.value(QStringLiteral("accountname")).toString() != m_AccountName ||
        Request.value(QStringLiteral("password")).toString() != m_Password)
    {
        return errorAnswer(WrongCredentialsErrorCode,
                           QStringLiteral("Account name or password is not correct."));
    }
    if (!m_TwoFactorToken.isEmpty())
    {
        const QString Token = Request.value(QStringLiteral("token")).toString();
        if (Token.isEmpty())
        {
            return errorAnswer(MissingTwoFactorTokenErrorCode,
                               QStringLiteral("Two-factor token required for authentication."));
        }
        if (Token != m_TwoFactorToken)
        {
            return errorAnswer(WrongCredentialsErrorCode, QStringLiteral("Two-factor token is not correct."));
        }
    }
    return successAnswer(m_Survey);
}

void TTestLoginService::onRequestReceived(const QByteArray& Path)
{
    // Requests to other paths are ignored and get no login answer from here. The emptiness guard
    // keeps constLast() from being called on an empty list.
    if (Path != LoginPath || m_Server.requests().isEmpty())
    {
        return;
    }
    // The most recently recorded request is taken as the one that raised the signal.
    const TRecordedHttpRequest& Request = m_Server.requests().constLast();
    QJsonParseError ParseError;
    const QJsonDocument Document = QJsonDocument::fromJson(Request.body, &ParseError);
    QJsonObject Body;
    // A wrong method is only recorded as an error; the request is still parsed and answered.
    if (Request.method != "POST")
    {
        m_RequestErrors.append(
            QStringLiteral("method %1 instead of POST").arg(QString::fromLatin1(Request.method)));
    }
    // On a parse failure Body stays empty but is still appended below, so loginRequestCount counts
    // it and answerFor treats it as having empty credentials.
    if (ParseError.error != QJsonParseError::NoError || !Document.isObject())
    {
        m_RequestErrors.append(QStringLiteral("the body is not a JSON object"));
    }
    else
    {
        Body = Document.object();
        checkRequest(Body);
    }
    m_RequestBodies.append(Body);

    // A scripted answer takes precedence over the computed one, so a test can force a failure or a
    // hang for exactly the next login.
    if (!m_ScriptedAnswers.empty())
    {
        const TScriptedAnswer Scripted = m_ScriptedAnswers.front();
        m_ScriptedAnswers.pop_front();
        m_Server.queueResponse(LoginPath, Scripted.noAnswer ? TScriptedHttpResponse::held()
                                                            : TScriptedHttpResponse::json(Scripted.body));
        return;
    }
    m_Server.queueResponse(LoginPath, TScriptedHttpResponse::json(answerFor(Body)));
}

} // namespace quelm::test
