/*
 * Wraps one QNetworkReply behind virtual accessors, so that a test double can stand in for a live
 * reply. The constructor forwards the reply's errorOccurred, finished and downloadProgress signals
 * as the wrapper's own error, finished and progress signals. It also has the reply delete itself
 * once it has finished; the wrapper is the reply's child, so it goes with it. Each accessor first
 * checks for a null reply, which only the protected test constructor leaves, and returns a neutral
 * value in that case.
 */
#include "shared/networkreplywrapper.h"

#include <QtNetwork/QNetworkRequest>

namespace shared
{

QNetworkReplyWrapper::QNetworkReplyWrapper(QNetworkReply* pReply) : QObject(pReply), m_pReply(pReply)
{
    // Registering the enum lets the error code travel through queued connections.
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    if (m_pReply == nullptr)
    {
        throw std::invalid_argument("QNetworkReplyWrapper needs a reply");
    }
    connect(m_pReply, &QNetworkReply::errorOccurred, this, &QNetworkReplyWrapper::error);
    connect(m_pReply, &QNetworkReply::finished, this, &QNetworkReplyWrapper::finished);
    // Connected after the forwarding above: listeners still read the body in their finished slot.
    // Without this a reply whose error was already reported would stay until its manager dies.
    connect(m_pReply, &QNetworkReply::finished, m_pReply, &QObject::deleteLater);
    // Only the received count is forwarded; the total, which Qt gives as -1 when it is unknown, is
    // dropped.
    connect(m_pReply, &QNetworkReply::downloadProgress, this,
            [this](qint64 Received, qint64) { emit progress(Received); });
}

QNetworkReplyWrapper::QNetworkReplyWrapper() : QObject(nullptr) {}

QNetworkReply::NetworkError QNetworkReplyWrapper::networkError() const
{
    return m_pReply != nullptr ? m_pReply->error() : QNetworkReply::UnknownNetworkError;
}

QString QNetworkReplyWrapper::errorString() const
{
    return m_pReply != nullptr ? m_pReply->errorString() : QString();
}

QByteArray QNetworkReplyWrapper::readAll()
{
    return m_pReply != nullptr ? m_pReply->readAll() : QByteArray();
}

QUrl QNetworkReplyWrapper::url() const
{
    return m_pReply != nullptr ? m_pReply->request().url() : QUrl();
}

int QNetworkReplyWrapper::httpStatusCode() const
{
    // An absent status attribute converts to 0, which is the "no answer" value.
    return m_pReply != nullptr ? m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QUrl QNetworkReplyWrapper::redirectTarget() const
{
    return m_pReply != nullptr ? m_pReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()
                               : QUrl();
}

void QNetworkReplyWrapper::abort()
{
    if (m_pReply != nullptr)
    {
        m_pReply->abort();
    }
}

} // namespace shared
