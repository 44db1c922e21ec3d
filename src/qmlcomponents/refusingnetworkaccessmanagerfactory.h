#pragma once

#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtQml/QQmlNetworkAccessManagerFactory>

#include <memory>

namespace quelm::qmlcomponents
{

// The network access of the client's QML engines. Documents never need the network: the shop's
// pictures come through the image manager, which has its own access. Everything an engine would
// fetch by itself (an image named in a text that was read as markup, a remote source) is refused,
// so a server string that slips past a plain-text label still makes no request. Each refused host
// is logged once.
class TRefusingNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    TRefusingNetworkAccessManagerFactory();
    ~TRefusingNetworkAccessManagerFactory() override;

    // Called by the engines on their loader threads.
    QNetworkAccessManager* create(QObject* pParent) override;

    // The hosts refused so far, each once, in no particular order.
    QStringList refusedHosts() const;

    // Shared with every manager made, which may outlive a call of create on another thread.
    struct TRefusalLog
    {
        // True the first time a host is refused.
        bool noteRefusedHost(const QString& Host);
        mutable QMutex m_Mutex;
        QSet<QString> m_Hosts;
    };

private:
    std::shared_ptr<TRefusalLog> m_pLog;
};

} // namespace quelm::qmlcomponents
