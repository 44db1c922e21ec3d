/*
 * Routes Qt's message handler into a file-wide list while a collector lives. Every instance shares
 * that list, which is cleared on construction and read through messages() and hasMessageWith().
 */
#include "support/logcollector.h"

namespace quelm::test
{

namespace
{

QStringList CollectedMessages;

void collectMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    // Debug, info and fatal messages are dropped.
    if (Type == QtWarningMsg || Type == QtCriticalMsg)
    {
        CollectedMessages << Message;
    }
}

} // namespace

TLogCollector::TLogCollector()
{
    CollectedMessages.clear();
    m_Previous = qInstallMessageHandler(&collectMessage);
}

TLogCollector::~TLogCollector()
{
    qInstallMessageHandler(m_Previous);
}

const QStringList& TLogCollector::messages() const
{
    return CollectedMessages;
}

bool TLogCollector::hasMessageWith(const QStringList& Texts) const
{
    for (const QString& Message : CollectedMessages)
    {
        bool ContainsAll = true;
        for (const QString& Text : Texts)
        {
            // An empty Texts list matches any message, so the result is then true as soon as
            // anything was collected.
            ContainsAll = ContainsAll && Message.contains(Text);
        }
        if (ContainsAll)
        {
            return true;
        }
    }
    return false;
}

} // namespace quelm::test
