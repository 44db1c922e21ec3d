/*
 * Each collector empties the shared warning list and installs a handler that keeps only
 * warning-level messages; destroying it reinstalls whatever handler was active before.
 */
#include "support/warningcollector.h"

namespace quelm::test
{

QStringList TWarningCollector::s_warnings;

TWarningCollector::TWarningCollector()
{
    s_warnings.clear();
    m_Previous = qInstallMessageHandler(&TWarningCollector::handle);
}

TWarningCollector::~TWarningCollector()
{
    qInstallMessageHandler(m_Previous);
}

void TWarningCollector::handle(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type == QtWarningMsg)
    {
        s_warnings << Message;
    }
}

} // namespace quelm::test
