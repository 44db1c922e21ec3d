#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

#include <memory>

class QNetworkAccessManager;

namespace shared
{

// Posts one JSON document (compact, Content-Type "application/json", one plain body) and reports
// the raw answer. Every `send` ends in exactly one `finished`, also when the URL is refused
// (see isUploadUrlAllowed), the transfer times out or the answer is too large; failures carry
// a network error code other than NoError and a text. A document sent before the sender goes
// still reaches its recipient, unanswered. Lives on the GUI thread.
class TJsonDocumentHttpPostSender : public QObject
{
    Q_OBJECT

public:
    // Answers larger than this are cut off and reported as failed.
    static constexpr qint64 MaximumReplySize = 4 * 1024 * 1024;
    static constexpr int DefaultTransferTimeoutMilliseconds = 30000;

    explicit TJsonDocumentHttpPostSender(QObject* pParent = nullptr);
    ~TJsonDocumentHttpPostSender() override;

    virtual void send(const QUrl& Url, const QJsonDocument& Document);
    // Aborts every request still running; each reports OperationCanceledError through `finished`
    // before this returns.
    virtual void abort();

    // A request with no progress for this long is aborted and reported with OperationCanceledError.
    void setTransferTimeout(int Milliseconds);
    int transferTimeout() const { return m_TransferTimeoutMilliseconds; }

signals:
    void finished(QNetworkReply::NetworkError NetworkErrorCode, QString NetworkErrorString,
                  QByteArray ReplyFromServer);

public slots:
    void onFinished(QNetworkReply* pReply);

private:
    std::unique_ptr<QNetworkAccessManager> m_pNetworkAccessManager;
    int m_TransferTimeoutMilliseconds = DefaultTransferTimeoutMilliseconds;
};

} // namespace shared
