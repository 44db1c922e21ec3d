/*
 * Asks to move an amount of an object one level up. The action holds its location context, its
 * object context and a one-byte amount.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/igameactioncontext.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace quelm::input
{

class TGameActionMoveUp : public IGameAction
{
public:
    // The amount is a uint8_t, so an int argument of 300 arrives as 44 (modulo 256).
    TGameActionMoveUp(std::shared_ptr<IGameActionContext> pLocationContext,
                      std::shared_ptr<IGameActionContext> pObjectContext, std::uint8_t Amount)
        : m_pLocationContext(std::move(pLocationContext)), m_pObjectContext(std::move(pObjectContext)),
          m_Amount(Amount)
    {
    }

    std::int32_t getType() const override { return GameActionMoveUp; }

    // Reference to the stored pointer, valid while the action lives; a null context is passed
    // through unchecked.
    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }
    // The range is 0 to 255, unlike the int32_t amount used by TGameActionMoveObject.
    std::uint8_t getAmount() const { return m_Amount; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
    std::uint8_t m_Amount;
};

} // namespace quelm::input
