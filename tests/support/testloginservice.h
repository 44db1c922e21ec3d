#pragma once

#include "testhttpserver.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVector>

#include <deque>

namespace quelm::test
{

// A web login service on 127.0.0.1 for tests. It answers the login JSON with the characters and
// worlds it was given (point a world at a test game server to run a whole login), asks for a
// two-factor token when the account has one, and fails with the service's error codes. Every
// request body is checked against the login request's form; what was wrong is collected in
// requestErrors() so a test can assert that the client sent a well-formed request.
class TTestLoginService : public QObject
{
    Q_OBJECT

public:
    static constexpr int WrongCredentialsErrorCode = 3;
    static constexpr int MissingTwoFactorTokenErrorCode = 6;
    static const char* const LoginPath;

    struct TCharacter
    {
        QString name;
        int worldId = 0;
        bool tutorial = false;
        bool isMale = true;
    };

    struct TWorld
    {
        int id = 0;
        QString name;
        QString address;
        int port = 0;
        QString location = QStringLiteral("EUR");
        int previewState = 0;
    };

    explicit TTestLoginService(QObject* pParent = nullptr);
    ~TTestLoginService() override;

    // "http://127.0.0.1:<port>/login".
    QUrl url() const;

    // The one account the service knows; an empty token means no two-factor check.
    void setAccount(const QString& AccountName, const QString& Password,
                    const QString& TwoFactorToken = QString());
    void addWorld(const TWorld& World);
    void addCharacter(const TCharacter& Character);
    void setPremium(bool IsPremium, qint64 PremiumUntil);
    void setSurvey(const QJsonObject& Survey);
    // A further account with the same characters and worlds, whose logins carry the survey (none
    // when it is empty) in place of the first account's.
    void addAccount(const QString& AccountName, const QString& Password, const QJsonObject& Survey);

    // The next login is answered with these bytes instead of the service's own answer.
    void queueRawAnswer(const QByteArray& Body);
    // The next login is never answered (until the server goes away).
    void queueNoAnswer();

    // Every successful login gets a new session key that cannot be guessed from the ones before.
    QString lastSessionKey() const { return m_LastSessionKey; }
    // Whether the key came from one of this service's logins, for a game server that checks it.
    bool isIssuedSessionKey(const QString& SessionKey) const;
    bool hasCharacter(const QString& Name) const;
    int loginRequestCount() const { return static_cast<int>(m_RequestBodies.size()); }
    // The parsed body of every login request, in arrival order.
    const QVector<QJsonObject>& requestBodies() const { return m_RequestBodies; }
    const QStringList& requestErrors() const { return m_RequestErrors; }
    bool waitForLoginRequests(int Count, int TimeoutMilliseconds = 5000) const;

    TTestHttpServer& httpServer() { return m_Server; }

private:
    void onRequestReceived(const QByteArray& Path);
    QByteArray answerFor(const QJsonObject& Request);
    QByteArray successAnswer(const QJsonObject& Survey);
    void checkRequest(const QJsonObject& Request);

    TTestHttpServer m_Server;
    QString m_AccountName;
    QString m_Password;
    QString m_TwoFactorToken;
    QVector<TWorld> m_Worlds;
    QVector<TCharacter> m_Characters;
    bool m_IsPremium = false;
    qint64 m_PremiumUntil = 0;
    QJsonObject m_Survey;
    struct TFurtherAccount
    {
        QString name;
        QString password;
        QJsonObject survey;
    };
    QVector<TFurtherAccount> m_FurtherAccounts;
    struct TScriptedAnswer
    {
        QByteArray body;
        bool noAnswer = false;
    };
    std::deque<TScriptedAnswer> m_ScriptedAnswers;
    QString m_LastSessionKey;
    QSet<QString> m_IssuedSessionKeys;
    QVector<QJsonObject> m_RequestBodies;
    QStringList m_RequestErrors;
};

} // namespace quelm::test
