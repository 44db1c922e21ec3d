/*
 * Gives every new meta info its own default movement configuration, leaving the queue
 * configuration empty and both limits at zero.
 */
#include "session/gamesessionmetainfo.h"

#include "game/playermovementintenthandlerconfiguration.h"
#include "protocol/protocolmessagequeueconfiguration.h"

namespace quelm::game
{

TGameSessionMetaInfo::TGameSessionMetaInfo()
    : movementConfiguration(std::make_shared<TPlayerMovementIntentHandlerConfiguration>())
{
}

TGameSessionMetaInfo::~TGameSessionMetaInfo() = default;

} // namespace quelm::game
