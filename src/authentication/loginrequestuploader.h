#pragma once

#include "authentication/characterdata.h"
#include "authentication/logincredentials.h"
#include "authentication/playsessiondata.h"
#include "authentication/surveyinformation.h"
#include "authentication/worlddata.h"
#include "shared/jsondocumentuploaderbase.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

namespace shared
{
class TJsonDocumentHttpPostSender;
}

namespace quelm::authentication
{

class TAuthenticationJsonDocumentHelper;

// Posts the web login and turns the answer into exactly one of the four result signals, keeping
// the parsed results for later reading. Only https URLs, or plain http to this machine, are
// posted to (the post sender refuses anything else and the login fails with its text).
class TLoginRequestUploader : public ::shared::TJsonDocumentUploaderBase
{
    Q_OBJECT

public:
    // The service answers this "errorCode" when the account needs a two-factor token.
    static constexpr qint32 MissingTwoFactorTokenErrorCode = 6;

    TLoginRequestUploader(const QString& LoginUrl,
                          std::shared_ptr<::shared::TJsonDocumentHttpPostSender> pSender,
                          std::shared_ptr<TAuthenticationJsonDocumentHelper> pHelper,
                          QObject* pParent = nullptr);
    ~TLoginRequestUploader() override;

    virtual void requestLogin(const TLoginCredentials& Credentials);
    virtual void clearTutorialFlag(const QString& Name);
    // Aborts the request in flight; its answer, whenever it comes, is dropped without a signal.
    virtual void abortLogin();

    bool isLoginPending() const { return m_PendingRequests > 0; }
    const QUrl& loginUrl() const { return m_LoginUrl; }

    TCharacterList characterList() const { return m_CharacterList; }
    TWorldList worldList() const { return m_WorldList; }
    TPlaySessionData playSessionData() const { return m_PlaySessionData; }
    gamewindow::TSurveyInformation surveyInformation() const { return m_SurveyInformation; }
    // The text of the last `loginFailed`: the network error, the service's "errorMessage" or
    // what was wrong with the answer.
    const QString& loginErrorMessage() const { return m_LoginErrorMessage; }

signals:
    void loginSuccessful(quelm::authentication::TCharacterList CharacterList,
                         quelm::authentication::TWorldList Worlds,
                         quelm::authentication::TPlaySessionData PlaySessionData);
    void loginSuccessfulWithSurvey(quelm::authentication::TCharacterList CharacterList,
                                   quelm::authentication::TWorldList Worlds,
                                   quelm::authentication::TPlaySessionData PlaySessionData,
                                   quelm::gamewindow::TSurveyInformation SurveyInformation);
    void loginFailed(QString ErrorMessage);
    void loginFailedDueToMissingTwoFactorToken();

public slots:
    void onFinished(bool UploadSuccessful, QJsonDocument ReplyFromServerJD);

private:
    void clearResults();
    void failLogin(const QString& ErrorMessage);

    QUrl m_LoginUrl;
    std::shared_ptr<TAuthenticationJsonDocumentHelper> m_pHelper;
    TCharacterList m_CharacterList;
    TWorldList m_WorldList;
    TPlaySessionData m_PlaySessionData;
    gamewindow::TSurveyInformation m_SurveyInformation;
    QString m_LoginErrorMessage;
    // Answers of requests made through this uploader that are still to come, and answers of
    // aborted requests that must be dropped when they come after all.
    int m_PendingRequests = 0;
    int m_AnswersToDrop = 0;
};

} // namespace quelm::authentication
