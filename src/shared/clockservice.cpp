#include "shared/clockservice.h"

namespace shared
{

TClockService::TClockService()
{
    m_Timer.start();
}

std::int64_t TClockService::getElapsedMilliseconds()
{
    return m_Timer.elapsed();
}

std::int64_t TClockService::getElapsedNanoseconds()
{
    return m_Timer.nsecsElapsed();
}

std::int64_t TClockService::getElapsedMicroseconds()
{
    return getElapsedNanoseconds() / 1000;
}

QDateTime TClockService::getCurrentDateTime()
{
    return QDateTime::currentDateTime();
}

} // namespace shared
