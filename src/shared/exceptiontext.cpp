/*
 * Names the exception being handled by rethrowing it; with no active exception the bare throw
 * calls std::terminate.
 */
#include "shared/exceptiontext.h"

#include <exception>

namespace shared
{

QString describeCurrentException()
{
    try
    {
        throw;
    }
    catch (const std::exception& Exception)
    {
        return QString::fromUtf8(Exception.what());
    }
    catch (...)
    {
        return QStringLiteral("unknown exception");
    }
}

} // namespace shared
