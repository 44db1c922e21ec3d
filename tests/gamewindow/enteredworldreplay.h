#pragma once

#include "session/sessionservices.h"

#include <memory>

namespace quelm::game
{
class TSessiondumpGameSession;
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
    ~TEnteredWorldReplay();

    const std::shared_ptr<game::TSessiondumpGameSession>& session() const { return m_pSession; }

private:
    TSessionServices m_Services;
    std::shared_ptr<game::TSessiondumpGameSession> m_pSession;
};

} // namespace quelm::test
