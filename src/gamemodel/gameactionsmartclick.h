#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <memory>
#include <utility>

namespace quelm::input
{

// The action a plain click performs, wrapped so that click rules can prefer it as one code.
class TGameActionSmartClick : public IGameAction
{
public:
    explicit TGameActionSmartClick(std::shared_ptr<IGameAction> pWrappedGameAction)
        : m_pWrappedGameAction(std::move(pWrappedGameAction))
    {
    }

    std::int32_t getType() const override { return GameActionSmartClick; }
    const std::shared_ptr<IGameAction>& getWrappedGameAction() const { return m_pWrappedGameAction; }

private:
    std::shared_ptr<IGameAction> m_pWrappedGameAction;
};

} // namespace quelm::input
