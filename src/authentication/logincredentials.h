#pragma once

#include <QtCore/QString>

namespace quelm::authentication
{

// What the web login was given and gave back; copied into every game-server login request.
struct TLoginCredentials
{
    QString accountName;
    QString password;
    QString token;
    bool stayLoggedIn = false;
    QString sessionKey;
};

} // namespace quelm::authentication
