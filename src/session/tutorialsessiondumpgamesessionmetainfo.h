#pragma once

#include "session/sessiondumpgamesessionmetainfo.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace quelm::game
{

// The tutorial a new character plays before the live game: a replay dressed as that character,
// whose progress is reported to the web service.
class TTutorialSessiondumpGameSessionMetaInfo : public TSessiondumpGameSessionMetaInfo
{
public:
    int getSessionKind() const override { return TutorialSessionKind; }

    QString characterName;
    bool isMale = false;
    QUrl tutorialProgressUrl;
    QString sessionKey;
};

} // namespace quelm::game
