#pragma once

#include "session/gamesessionmetainfo.h"

#include <QtCore/QString>

namespace quelm::game
{

// A recorded session replayed from the resources.
class TSessiondumpGameSessionMetaInfo : public TGameSessionMetaInfo
{
public:
    int getSessionKind() const override { return SessiondumpSessionKind; }

    QString fileName;
    double timeLapseFactor = 1.0;
};

} // namespace quelm::game
