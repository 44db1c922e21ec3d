/*
 * Posts web login requests and turns each answer into a single outcome. requestLogin counts a
 * pending request and uploads the helper's JSON. onFinished consumes one answer per call: it first
 * drops answers owed to aborted requests, then ignores answers nobody asked for, and then clears
 * the earlier results. It then parses the reply into the stored lists, session and survey and
 * emits one success or failure signal. A default helper is made when none is given.
 */
#include "authentication/loginrequestuploader.h"

#include "authentication/authenticationjsondocumenthelper.h"
#include "shared/jsondocumenthttppostsender.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonObject>

#include <exception>

namespace quelm::authentication
{

TLoginRequestUploader::TLoginRequestUploader(const QString& LoginUrl,
                                             std::shared_ptr<::shared::TJsonDocumentHttpPostSender> pSender,
                                             std::shared_ptr<TAuthenticationJsonDocumentHelper> pHelper,
                                             QObject* pParent)
    : ::shared::TJsonDocumentUploaderBase(std::move(pSender), pParent),
      m_LoginUrl(QUrl(LoginUrl, QUrl::StrictMode)),
      m_pHelper(pHelper ? std::move(pHelper) : std::make_shared<TAuthenticationJsonDocumentHelper>())
{
    // Registered so these types can travel through queued signal connections.
    qRegisterMetaType<TCharacterList>("quelm::authentication::TCharacterList");
    qRegisterMetaType<TWorldList>("quelm::authentication::TWorldList");
    qRegisterMetaType<TPlaySessionData>("quelm::authentication::TPlaySessionData");
    qRegisterMetaType<gamewindow::TSurveyInformation>("quelm::gamewindow::TSurveyInformation");
    connect(this, &::shared::TJsonDocumentUploaderBase::finished, this, &TLoginRequestUploader::onFinished);
}

TLoginRequestUploader::~TLoginRequestUploader() = default;

void TLoginRequestUploader::requestLogin(const TLoginCredentials& Credentials)
{
    // The request carries the password: it is built here and handed to the sender, never logged.
    ++m_PendingRequests;
    upload(m_LoginUrl, m_pHelper->createLoginRequest(Credentials));
}

void TLoginRequestUploader::clearTutorialFlag(const QString& Name)
{
    // Clears the flag on every character with that name, duplicates included.
    for (TCharacterData& Character : m_CharacterList)
    {
        if (Character.name == Name)
        {
            Character.tutorial = false;
        }
    }
}

void TLoginRequestUploader::abortLogin()
{
    // With two requests pending, an abort sets 2 answers to drop and 0 pending, so the next two
    // answers are swallowed.
    m_AnswersToDrop += m_PendingRequests;
    m_PendingRequests = 0;
    if (sender())
    {
        sender()->abort();
    }
}

void TLoginRequestUploader::clearResults()
{
    m_CharacterList.clear();
    m_WorldList.clear();
    m_PlaySessionData = TPlaySessionData();
}

void TLoginRequestUploader::failLogin(const QString& ErrorMessage)
{
    m_LoginErrorMessage = ErrorMessage;
    emit loginFailed(ErrorMessage);
}

void TLoginRequestUploader::onFinished(bool UploadSuccessful, QJsonDocument ReplyFromServerJD)
{
    // Drops come first. After an abort with 1 pending and then a new request, the first answer is
    // dropped and the second is handled.
    if (m_AnswersToDrop > 0)
    {
        --m_AnswersToDrop;
        return;
    }
    if (m_PendingRequests == 0)
    {
        // The sender reported something this uploader did not ask for.
        return;
    }
    --m_PendingRequests;

    // Earlier lists and session are cleared before any outcome, so a failure leaves them empty.
    clearResults();
    m_LoginErrorMessage.clear();
    if (!UploadSuccessful)
    {
        // A missing two-factor token gets its own signal and leaves loginErrorMessage empty.
        if (lastErrorCode() == MissingTwoFactorTokenErrorCode)
        {
            emit loginFailedDueToMissingTwoFactorToken();
            return;
        }
        QString ErrorMessage = lastErrorMessage();
        if (ErrorMessage.isEmpty())
        {
            // For example, error code 3 with no message gives "The login failed (error code 3)".
            ErrorMessage = QStringLiteral("The login failed (error code %1)").arg(lastErrorCode());
        }
        failLogin(ErrorMessage);
        return;
    }

    if (!ReplyFromServerJD.isObject())
    {
        failLogin(QStringLiteral("Invalid login answer: not a JSON object"));
        return;
    }
    const QJsonObject Answer = ReplyFromServerJD.object();
    bool HasSurvey = false;
    try
    {
        m_pHelper->parsePlayData(Answer, m_CharacterList, m_WorldList);
        m_pHelper->parseSession(Answer, m_PlaySessionData);
        gamewindow::TSurveyInformation Survey;
        HasSurvey = m_pHelper->parseSurvey(Answer, Survey);
        if (HasSurvey)
        {
            // Only a present survey replaces the stored one; clearResults does not touch it.
            m_SurveyInformation = Survey;
        }
    }
    catch (const std::exception& Error)
    {
        // Drops whatever the parsers had filled in before the exception.
        clearResults();
        const QString ErrorMessage = QString::fromUtf8(Error.what());
        qWarning().noquote() << ErrorMessage;
        failLogin(ErrorMessage);
        return;
    }

    // Exactly one of the two success signals is emitted.
    if (HasSurvey)
    {
        emit loginSuccessfulWithSurvey(m_CharacterList, m_WorldList, m_PlaySessionData, m_SurveyInformation);
    }
    else
    {
        emit loginSuccessful(m_CharacterList, m_WorldList, m_PlaySessionData);
    }
}

} // namespace quelm::authentication
