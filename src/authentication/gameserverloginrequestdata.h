#pragma once

#include "authentication/logincredentials.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::authentication
{

// The credentials, the selected character and the login value that a live session logs in with.
struct TGameserverLoginRequestData
{
    TLoginCredentials credentials;
    QString characterName;
    QString address;
    std::int32_t port = 0;
    QString worldName;
    bool tutorial = false;
    bool isMale = false;
    // The appearances version of the asset catalog.
    std::int32_t loginValue = 0;
};

} // namespace quelm::authentication
