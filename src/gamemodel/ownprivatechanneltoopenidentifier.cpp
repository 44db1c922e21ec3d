/*
 * Passes the offered channel name to the base identifier unchanged.
 */
#include "gamemodel/ownprivatechanneltoopenidentifier.h"

namespace quelm::chat
{

TOwnPrivateChannelToOpenIdentifier::TOwnPrivateChannelToOpenIdentifier(const QString& Name)
    : TChatChannelIdentifierBase(Name)
{
}

} // namespace quelm::chat
