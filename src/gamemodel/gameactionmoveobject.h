/*
 * Describes moving an amount of an object between two places. The source and the object are fixed
 * at construction. The destination starts as a null shared_ptr and is filled in through its
 * setter, so any reader that comes before the setter sees null.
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

// Move an amount of an object from one place to another. The destination is empty at
// construction; the producer sets it before publishing.
class TGameActionMoveObject : public IGameAction
{
public:
    // Source and object contexts are moved in; the destination member is default-constructed, so
    // it stays null here.
    TGameActionMoveObject(std::shared_ptr<IGameActionContext> pSourceLocationContext,
                          std::shared_ptr<IGameActionContext> pObjectContext, std::int32_t Amount)
        : m_pSourceLocationContext(std::move(pSourceLocationContext)),
          m_pObjectContext(std::move(pObjectContext)), m_Amount(Amount)
    {
    }

    std::int32_t getType() const override { return GameActionMoveObject; }

    const std::shared_ptr<IGameActionContext>& getSourceLocationContext() const
    {
        return m_pSourceLocationContext;
    }
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }
    // The amount is stored as given; nothing here rejects zero or negative values.
    std::int32_t getAmount() const { return m_Amount; }
    // Returns null until setDestinationLocationContext has been called.
    const std::shared_ptr<IGameActionContext>& getDestinationLocationContext() const
    {
        return m_pDestinationLocationContext;
    }

    // Takes the pointer by value and moves it in, so calling it again replaces the earlier
    // destination, and passing null clears it.
    void setDestinationLocationContext(std::shared_ptr<IGameActionContext> pDestinationLocationContext)
    {
        m_pDestinationLocationContext = std::move(pDestinationLocationContext);
    }

private:
    std::shared_ptr<IGameActionContext> m_pSourceLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
    std::int32_t m_Amount;
    // Declared last and left out of the constructor's initialiser list, which is why it starts
    // null.
    std::shared_ptr<IGameActionContext> m_pDestinationLocationContext;
};

} // namespace quelm::input
