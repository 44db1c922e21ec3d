#include "shared/networkaccessmanagerwrapper.h"

#include "shared/networkreplywrapper.h"

#include <QtNetwork/QAbstractNetworkCache>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

namespace shared
{

QNetworkAccessManagerWrapper::QNetworkAccessManagerWrapper(
    std::shared_ptr<QNetworkAccessManager> NetworkAccessManager)
    : QObject(nullptr), m_NetworkAccessManager(std::move(NetworkAccessManager))
{
    if (!m_NetworkAccessManager)
    {
        throw std::invalid_argument("QNetworkAccessManagerWrapper needs an access manager");
    }
}

QNetworkReplyWrapper* QNetworkAccessManagerWrapper::get(const QNetworkRequest& Request)
{
    return new QNetworkReplyWrapper(m_NetworkAccessManager->get(Request));
}

void QNetworkAccessManagerWrapper::setCache(QAbstractNetworkCache* Cache)
{
    m_NetworkAccessManager->setCache(Cache);
}

} // namespace shared
