#include "support/testhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

namespace quelm::test
{

bool waitUntil(const std::function<bool()>& done, int timeoutMilliseconds)
{
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!done())
    {
        if (deadline.hasExpired())
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray fromHex(const char* hexDigits)
{
    QByteArray digits(hexDigits);
    digits.replace(' ', QByteArray());
    return QByteArray::fromHex(digits);
}

} // namespace quelm::test
