#include "support/testhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

namespace quelm::test
{

bool waitUntil(const std::function<bool()>& Done, int TimeoutMilliseconds)
{
    QDeadlineTimer deadline(TimeoutMilliseconds);
    while (!Done())
    {
        if (deadline.hasExpired())
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray fromHex(const char* pHexDigits)
{
    QByteArray digits(pHexDigits);
    digits.replace(' ', QByteArray());
    return QByteArray::fromHex(digits);
}

} // namespace quelm::test
