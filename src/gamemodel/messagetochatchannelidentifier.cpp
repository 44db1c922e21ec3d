/*
 * Passes the other player's name to the base identifier unchanged.
 */
#include "gamemodel/messagetochatchannelidentifier.h"

namespace quelm::chat
{

TMessageToChatChannelIdentifier::TMessageToChatChannelIdentifier(const QString& Name)
    : TChatChannelIdentifierBase(Name)
{
}

} // namespace quelm::chat
