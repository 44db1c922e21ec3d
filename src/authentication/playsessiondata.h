#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>

namespace quelm::authentication
{

// The session part of the web login answer. The session key is a credential: never log it.
struct TPlaySessionData
{
    QString sessionKey;
    bool isPremium = false;
    // Seconds since 1970-01-01 UTC.
    std::int32_t premiumUntil = 0;
    // 1 "frozen", 2 "suspended", 0 anything else.
    std::int32_t status = 0;
};

} // namespace quelm::authentication

Q_DECLARE_METATYPE(quelm::authentication::TPlaySessionData)
