#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/igameactioncontext.h"

#include <cstdint>
#include <memory>

namespace quelm::input
{

// Mark a thing for the tutorial. Each marker takes the next id of one process-wide counter, so
// hints can name it; the first marker gets 1. The object context may be empty.
class TGameActionAddGUITutorialMarker : public TGameActionSimple
{
public:
    TGameActionAddGUITutorialMarker(std::shared_ptr<IGameActionContext> pLocationContext,
                                    std::shared_ptr<IGameActionContext> pObjectContext);

    const std::shared_ptr<IGameActionContext>& getLocationContext() const { return m_pLocationContext; }
    // A marker on a creature in the map window is moved to the field the creature stands on.
    void setLocationContext(std::shared_ptr<IGameActionContext> pLocationContext)
    {
        m_pLocationContext = std::move(pLocationContext);
    }
    const std::shared_ptr<IGameActionContext>& getObjectContext() const { return m_pObjectContext; }
    std::int32_t getMarkerID() const { return m_MarkerID; }

private:
    std::shared_ptr<IGameActionContext> m_pLocationContext;
    std::shared_ptr<IGameActionContext> m_pObjectContext;
    std::int32_t m_MarkerID;
};

} // namespace quelm::input
