#pragma once

#include "authentication/selectedcharacter.h"
#include "session/gamesessionmetainfo.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::game
{

// A game against a game server. The credentials are those of the web login without the password:
// the live session asks the login state machine for it only when it logs in, so no queued meta
// info ever holds it.
class TGameserverGameSessionMetaInfo : public TGameSessionMetaInfo
{
public:
    int getSessionKind() const override { return GameserverSessionKind; }

    QString accountName;
    QString token;
    bool stayLoggedIn = false;
    QString sessionKey;
    authentication::TSelectedCharacter character;
    std::int32_t loginValue = 0;
};

} // namespace quelm::game
