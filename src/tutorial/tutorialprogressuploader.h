#pragma once

#include "shared/jsondocumentuploaderbase.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>

namespace quelm::tutorial
{

// Reports each tutorial step the player reaches to the operator's tutorial-progress service,
// one request per step, without retry. The sender refuses every URL that is neither https nor
// loopback. The session id is a credential: it goes into the request body and nowhere else.
class TTutorialProgressUploader : public ::shared::TJsonDocumentUploaderBase
{
    Q_OBJECT

public:
    TTutorialProgressUploader(const QString& Url, const QString& ClientSessionID,
                              const QString& CharacterName, QObject* pParent,
                              std::shared_ptr<::shared::TJsonDocumentHttpPostSender> pSender);

    virtual void uploadProgress(const QString& Progress);

signals:
    void onTutorialProgressError();

public slots:
    void onFinished(bool UploadSuccessful, QJsonDocument ReplyFromServerJD);

private:
    QUrl m_Url;
    QString m_ClientSessionID;
    QString m_CharacterName;
};

} // namespace quelm::tutorial
