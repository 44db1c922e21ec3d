#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

namespace shared
{

// Thin, mockable face of one QNetworkReply. Its parent is the reply, so it goes with the reply.
class QNetworkReplyWrapper : public QObject
{
    Q_OBJECT

public:
    explicit QNetworkReplyWrapper(QNetworkReply* pReply);

    virtual QNetworkReply::NetworkError networkError() const;
    virtual QString errorString() const;
    virtual QByteArray readAll();
    // The URL that was requested, not a redirect target.
    virtual QUrl url() const;
    // The HTTP status of the answer; 0 when there was none.
    virtual int httpStatusCode() const;
    // The Location of a redirect answer as the server gave it (maybe relative); empty otherwise.
    virtual QUrl redirectTarget() const;
    virtual void abort();

signals:
    void error(QNetworkReply::NetworkError Code);
    void finished();
    void progress(qint64 BytesReceivedFromRequest);

protected:
    // For test doubles that have no reply behind them.
    QNetworkReplyWrapper();

private:
    QNetworkReply* m_pReply = nullptr;
};

} // namespace shared
