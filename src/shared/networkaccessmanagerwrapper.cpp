/*
 * Forwards GET requests and the cache setting to a shared QNetworkAccessManager, wrapping each
 * reply. Both methods are virtual, so a derived class can stand in for the network.
 */
#include "shared/networkaccessmanagerwrapper.h"

#include "shared/networkreplywrapper.h"

#include <QtNetwork/QAbstractNetworkCache>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkRequest>

namespace shared
{

QNetworkAccessManagerWrapper::QNetworkAccessManagerWrapper(
    std::shared_ptr<QNetworkAccessManager> pNetworkAccessManager)
    : QObject(nullptr), m_pNetworkAccessManager(std::move(pNetworkAccessManager))
{
    // Checked once here so that get and setCache can use the manager without further checks.
    if (!m_pNetworkAccessManager)
    {
        throw std::invalid_argument("QNetworkAccessManagerWrapper needs an access manager");
    }
}

QNetworkReplyWrapper* QNetworkAccessManagerWrapper::get(const QNetworkRequest& Request)
{
    // The manager issues the request before the wrapper exists, and the caller receives a raw
    // pointer to that wrapper.
    return new QNetworkReplyWrapper(m_pNetworkAccessManager->get(Request));
}

void QNetworkAccessManagerWrapper::setCache(QAbstractNetworkCache* pCache)
{
    m_pNetworkAccessManager->setCache(pCache);
}

} // namespace shared
