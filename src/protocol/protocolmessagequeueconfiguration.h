#pragma once

#include <cstdint>

namespace quelm::protocol
{

// The simulated lag of one session's message queue, in milliseconds; 0 delivers at once. The
// queue reads it once, when it is constructed.
struct TProtocolMessageQueueConfiguration
{
    // How long server messages are held back.
    std::int64_t incomingInterval = 0;
    // How long client messages are held back.
    std::int64_t outgoingInterval = 0;
};

} // namespace quelm::protocol
