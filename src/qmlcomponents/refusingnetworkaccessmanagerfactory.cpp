/*
 * Every network access manager the factory makes answers each request with a reply that has
 * already failed with ContentAccessDenied, so nothing reaches the network. All managers share the
 * factory's one refusal log. The first refusal of a host by any manager logs a warning, and later
 * refusals of that host stay silent. refusedHosts reads that same set under the log's mutex.
 */
#include "qmlcomponents/refusingnetworkaccessmanagerfactory.h"

#include <QtCore/QDebug>
#include <QtCore/QMutexLocker>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace quelm::qmlcomponents
{

namespace
{

// A reply that has failed before it started: it reads nothing and reports the refusal once the
// caller had the chance to connect to it, as a real reply reports its end.
class TRefusedNetworkReply : public QNetworkReply
{
public:
    TRefusedNetworkReply(QNetworkAccessManager::Operation Operation, const QNetworkRequest& Request,
                         QObject* pParent)
        : QNetworkReply(pParent)
    {
        setRequest(Request);
        setUrl(Request.url());
        setOperation(Operation);
        setError(QNetworkReply::ContentAccessDenied,
                 QStringLiteral("The client does not fetch this address"));
        // Opened so the reply counts as a readable device; every read goes to readData, which
        // yields -1, and bytesAvailable stays 0.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setFinished(true);
        // Queued to the event loop: emitted here, the signals would fire before createRequest
        // returns, while no one is connected yet.
        QTimer::singleShot(0, this,
                           [this]()
                           {
                               emit errorOccurred(QNetworkReply::ContentAccessDenied);
                               emit finished();
                           });
    }

    // There is nothing to stop, because the reply never started.
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

class TRefusingNetworkAccessManager : public QNetworkAccessManager
{
public:
    TRefusingNetworkAccessManager(std::shared_ptr<TRefusingNetworkAccessManagerFactory::TRefusalLog> pLog,
                                  QObject* pParent)
        : QNetworkAccessManager(pParent), m_pLog(std::move(pLog))
    {
    }

protected:
    QNetworkReply* createRequest(Operation Operation, const QNetworkRequest& Request, QIODevice*) override
    {
        const QString host = Request.url().host();
        // True only on the first refusal of a host, so two requests to the same host give one
        // warning.
        if (m_pLog->noteRefusedHost(host))
        {
            qWarning() << "Refused a request of the user interface to the host" << host;
        }
        // Parented to the manager, so a reply nobody deletes goes with it.
        return new TRefusedNetworkReply(Operation, Request, this);
    }

private:
    std::shared_ptr<TRefusingNetworkAccessManagerFactory::TRefusalLog> m_pLog;
};

} // namespace

bool TRefusingNetworkAccessManagerFactory::TRefusalLog::noteRefusedHost(const QString& Host)
{
    // Managers on different loader threads share this log. Holding the lock over both the check
    // and the insert keeps two threads from both taking a host as new.
    QMutexLocker locker(&m_Mutex);
    if (m_Hosts.contains(Host))
    {
        return false;
    }
    m_Hosts.insert(Host);
    return true;
}

TRefusingNetworkAccessManagerFactory::TRefusingNetworkAccessManagerFactory()
    : m_pLog(std::make_shared<TRefusalLog>())
{
}

TRefusingNetworkAccessManagerFactory::~TRefusingNetworkAccessManagerFactory() = default;

QNetworkAccessManager* TRefusingNetworkAccessManagerFactory::create(QObject* pParent)
{
    return new TRefusingNetworkAccessManager(m_pLog, pParent);
}

QStringList TRefusingNetworkAccessManagerFactory::refusedHosts() const
{
    // The copy is made under the log's own lock, so an insert from a loader thread cannot change
    // the set mid-copy.
    QMutexLocker locker(&m_pLog->m_Mutex);
    return QStringList(m_pLog->m_Hosts.begin(), m_pLog->m_Hosts.end());
}

} // namespace quelm::qmlcomponents
