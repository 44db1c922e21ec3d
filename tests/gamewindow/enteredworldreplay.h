#pragma once

#include "session/sessionservices.h"

#include <memory>
#include <vector>

namespace quelm::game
{
class TSessiondumpGameSession;
}

namespace quelm::protobuf::protocol
{
class GameserverMessage;
}

namespace quelm::test
{

// A replayed game in which the player stands at (100, 100, 7) on a small meadow, for controllers
// that need a session with a player and its protocol handlers.
class TEnteredWorldReplay
{
public:
    static constexpr int PlayerX = 100;
    static constexpr int PlayerY = 100;
    static constexpr int PlayerZ = 7;

    TEnteredWorldReplay();
    // The recording goes on with these packets, each held back until deliverNextPacket.
    explicit TEnteredWorldReplay(
        const std::vector<std::vector<protobuf::protocol::GameserverMessage>>& LaterPackets);
    // The session starts without handling the world's entry, as a live one does: what is given the
    // session now sees the player announced before he is placed, at enterWorld.
    struct TEnterLater
    {
    };
    explicit TEnteredWorldReplay(TEnterLater);
    ~TEnteredWorldReplay();

    void enterWorld();

    const std::shared_ptr<game::TSessiondumpGameSession>& session() const { return m_pSession; }

    // Lets the session's clock run on to the next held-back packet and the session handle it;
    // false when none is left.
    bool deliverNextPacket();

private:
    TEnteredWorldReplay(const std::vector<std::vector<protobuf::protocol::GameserverMessage>>& LaterPackets,
                        bool EnterNow);

    TSessionServices m_Services;
    std::shared_ptr<game::TSessiondumpGameSession> m_pSession;
    std::size_t m_LaterPacketCount = 0;
    std::size_t m_DeliveredPacketCount = 0;
};

} // namespace quelm::test
