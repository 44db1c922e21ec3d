/*
 * Creates tutorial marker actions and stamps each one with a fresh id from a counter local to this
 * file.
 */
#include "gamemodel/gameactionaddguitutorialmarker.h"

#include "gamemodel/gameactiontype.h"

#include <utility>

namespace quelm::input
{

namespace
{

// Markers are made on the GUI thread only.
std::int32_t nextMarkerID()
{
    static std::int32_t lastMarkerID = 0;
    // Pre-increment: the first call returns 1 and the next returns 2, and the counter never
    // resets.
    return ++lastMarkerID;
}

} // namespace

TGameActionAddGUITutorialMarker::TGameActionAddGUITutorialMarker(
    std::shared_ptr<IGameActionContext> pLocationContext, std::shared_ptr<IGameActionContext> pObjectContext)
    : TGameActionSimple(GameActionAddGUITutorialMarker), m_pLocationContext(std::move(pLocationContext)),
      m_pObjectContext(std::move(pObjectContext)), m_MarkerID(nextMarkerID())
{
}

} // namespace quelm::input
