#pragma once

#include "chat/chatentry.h"

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::chat
{

// The entries the client writes itself, stamped with the session clock's date and time.
class TClientChatEntryFactory
{
public:
    explicit TClientChatEntryFactory(const std::shared_ptr<::shared::IClockService>& pClock);
    virtual ~TClientChatEntryFactory() = default;

    virtual TChatEntry channelClosedEntry() const;
    virtual TChatEntry helpChannelIntroductionEntry() const;
    virtual TChatEntry advertisingChannelIntroductionEntry() const;

private:
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::chat
