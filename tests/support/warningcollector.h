#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace quelm::test
{

// Collects the warnings that the code under test logs while it lives; the handler before it is
// put back afterwards.
class TWarningCollector
{
public:
    TWarningCollector();
    ~TWarningCollector();

    TWarningCollector(const TWarningCollector&) = delete;
    TWarningCollector& operator=(const TWarningCollector&) = delete;

    static QStringList s_warnings;

private:
    static void handle(QtMsgType Type, const QMessageLogContext& Context, const QString& Message);

    QtMessageHandler m_Previous = nullptr;
};

} // namespace quelm::test
