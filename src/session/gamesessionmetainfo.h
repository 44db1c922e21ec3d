#pragma once

#include <cstdint>
#include <memory>

namespace quelm::protocol
{
struct TProtocolMessageQueueConfiguration;
}

namespace quelm::game
{

struct TPlayerMovementIntentHandlerConfiguration;

// What a game session needs to know about the game it is going to play beyond the game client's
// long-lived services. The kind tells the game client which session class to make.
class TGameSessionMetaInfo
{
public:
    TGameSessionMetaInfo();
    virtual ~TGameSessionMetaInfo();

    static constexpr int GameserverSessionKind = 0;
    static constexpr int TutorialSessionKind = 1;
    static constexpr int SessiondumpSessionKind = 2;

    // One of the kinds above.
    virtual int getSessionKind() const = 0;

    std::shared_ptr<protocol::TProtocolMessageQueueConfiguration> queueConfiguration;
    std::int32_t maximumNumberOfEffects = 0;
    std::int32_t maximumChatBacklogLength = 0;
    std::shared_ptr<TPlayerMovementIntentHandlerConfiguration> movementConfiguration;

protected:
    TGameSessionMetaInfo(const TGameSessionMetaInfo&) = default;
    TGameSessionMetaInfo& operator=(const TGameSessionMetaInfo&) = default;
};

} // namespace quelm::game
