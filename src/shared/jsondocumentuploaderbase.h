#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

#include <memory>

namespace shared
{

class TJsonDocumentHttpPostSender;

// Base of every uploader that posts a JSON document to one of the operator's web services and
// reads a JSON answer back. The answer's top-level "errorCode" (missing = 0) decides success; a
// non-zero code fails with the answer's "errorMessage", and the parsed answer is still handed on.
//
// A derived uploader adds its own virtual operation (e.g. `uploadHistory`) that builds the
// document and the URL and calls `upload`; listeners connect to `finished`. After `finished`,
// lastErrorMessage()/lastErrorCode() describe a failure (empty / 0 after a success).
// Every `upload` ends in exactly one `finished`, including refused URLs and network failures.
class TJsonDocumentUploaderBase : public QObject
{
    Q_OBJECT

public:
    TJsonDocumentUploaderBase(std::shared_ptr<TJsonDocumentHttpPostSender> pSender,
                              QObject* pParent = nullptr);
    ~TJsonDocumentUploaderBase() override;

    virtual void upload(const QUrl& Url, const QJsonDocument& Document);

    const QString& lastErrorMessage() const { return m_LastErrorMessage; }
    qint32 lastErrorCode() const { return m_LastErrorCode; }

signals:
    void finished(bool UploadSuccessful, QJsonDocument ReplyFromServer);

public slots:
    void onFinished(QNetworkReply::NetworkError NetworkErrorCode, QString NetworkErrorString,
                    QByteArray ReplyFromServer);

protected:
    const std::shared_ptr<TJsonDocumentHttpPostSender>& sender() const { return m_pSender; }

private:
    std::shared_ptr<TJsonDocumentHttpPostSender> m_pSender;
    QString m_LastErrorMessage;
    qint32 m_LastErrorCode = 0;
};

} // namespace shared
