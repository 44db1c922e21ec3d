#pragma once

#include "session/igamesession.h"

#include <memory>

namespace quelm::gamewindow
{

// One part of the session through its getter, or nothing without a session.
template <typename TPart>
std::shared_ptr<TPart> sessionPart(const std::shared_ptr<game::IGameSession>& pGameSession,
                                   std::shared_ptr<TPart> (game::IGameSession::*Getter)() const)
{
    return pGameSession ? (pGameSession.get()->*Getter)() : nullptr;
}

} // namespace quelm::gamewindow
