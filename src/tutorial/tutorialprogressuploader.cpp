/*
 * Builds one JSON body per reported step and hands it to the base uploader's upload. The base's
 * finished signal comes back to onFinished, which turns only a failure into
 * onTutorialProgressError.
 */
#include "tutorial/tutorialprogressuploader.h"

#include <QtCore/QJsonObject>

#include <utility>

namespace quelm::tutorial
{

TTutorialProgressUploader::TTutorialProgressUploader(
    const QString& Url, const QString& ClientSessionID, const QString& CharacterName, QObject* pParent,
    std::shared_ptr<::shared::TJsonDocumentHttpPostSender> pSender)
    : TJsonDocumentUploaderBase(std::move(pSender), pParent), m_Url(Url), m_ClientSessionID(ClientSessionID),
      m_CharacterName(CharacterName)
{
    // The base's own slot of the same name takes the sender's raw answer; this one its verdict.
    connect(this, &TJsonDocumentUploaderBase::finished, this,
            static_cast<void (TTutorialProgressUploader::*)(bool, QJsonDocument)>(
                &TTutorialProgressUploader::onFinished));
}

void TTutorialProgressUploader::uploadProgress(const QString& Progress)
{
    // The body always has these three keys, and the step text goes in as given; the URL is the
    // QUrl built once in the constructor.
    QJsonObject document;
    document.insert(QStringLiteral("clientsessionid"), m_ClientSessionID);
    document.insert(QStringLiteral("charactername"), m_CharacterName);
    document.insert(QStringLiteral("progress"), Progress);
    upload(m_Url, QJsonDocument(document));
}

void TTutorialProgressUploader::onFinished(bool UploadSuccessful, QJsonDocument /*ReplyFromServerJD*/)
{
    // A successful reply's content is ignored, and no signal marks success.
    if (!UploadSuccessful)
    {
        emit onTutorialProgressError();
    }
}

} // namespace quelm::tutorial
