/*
 * Makes the chat entries the client writes itself: a closed-channel notice and the help and
 * advertising channel introductions. Each is a plain entry with a fixed colour and a translated
 * text, stamped with the clock's current date and time at the moment of the call.
 */
#include "chat/clientchatentryfactory.h"

#include "chat/chatcolors.h"
#include "shared/iclockservice.h"

namespace quelm::chat
{

TClientChatEntryFactory::TClientChatEntryFactory(const std::shared_ptr<::shared::IClockService>& pClock)
    : m_pClock(pClock)
{
}

TChatEntry TClientChatEntryFactory::channelClosedEntry() const
{
    // Reads the clock on every call, so each entry carries the time it was made, not the time the
    // factory was built.
    return makePlainChatEntry(m_pClock->getCurrentDateTime(), ChatColors::Red,
                              qtTrId("chat_channel_closed_message"));
}

TChatEntry TClientChatEntryFactory::helpChannelIntroductionEntry() const
{
    return makePlainChatEntry(m_pClock->getCurrentDateTime(), ChatColors::White,
                              qtTrId("chat_help_channel_introduction"));
}

TChatEntry TClientChatEntryFactory::advertisingChannelIntroductionEntry() const
{
    return makePlainChatEntry(m_pClock->getCurrentDateTime(), ChatColors::White,
                              qtTrId("chat_advertising_channel_introduction"));
}

} // namespace quelm::chat
