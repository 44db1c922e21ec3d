#pragma once

#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactiontype.h"
#include "session/igamesession.h"
#include "session/tutorialsessiondumpgamesessionmetainfo.h"
#include "shared/durations.h"
#include "support/fakeclockservice.h"
#include "support/recordinggameactionhandler.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace quelm::test
{

// The tutorial as the game client starts it for a new character: the recording among the
// tutorial resources, played at the given pace, as the male "Test Knight".
inline std::shared_ptr<game::TTutorialSessiondumpGameSessionMetaInfo>
makeTutorialMetaInfo(double TimeLapseFactor)
{
    auto metaInfo = std::make_shared<game::TTutorialSessiondumpGameSessionMetaInfo>();
    metaInfo->fileName = QStringLiteral("tutorial-sessiondump.dmp");
    metaInfo->timeLapseFactor = TimeLapseFactor;
    metaInfo->characterName = QStringLiteral("Test Knight");
    metaInfo->isMale = true;
    metaInfo->sessionKey = QStringLiteral("session-key-1");
    return metaInfo;
}

// Tutorial mode as the handler heard it, in order: 1 for on, 0 for off.
inline std::vector<int> tutorialModeChanges(const testsupport::TRecordingGameActionHandler& Handler)
{
    std::vector<int> changes;
    for (const auto& pAction : Handler.received)
    {
        if (pAction->getType() == input::GameActionChangeTutorialModeEnabled)
        {
            changes.push_back(
                static_cast<const input::TGameActionChangeTutorialModeEnabled&>(*pAction).getEnabled());
        }
    }
    return changes;
}

// One frame of the game client: 50 ms pass on the clock, the session handles what has come in and
// prepares the frame.
inline void stepFrame(TFakeClockService& Clock, game::IGameSession& Session)
{
    Clock.advanceMilliseconds(50);
    Session.processPendingMessages();
    Session.onPrepareNextFrameToRender(::shared::TMicroseconds(1000));
}

} // namespace quelm::test
