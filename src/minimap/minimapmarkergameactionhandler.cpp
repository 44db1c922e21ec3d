/*
 * Passes delete-marker game actions to the marker storage. Null actions and every other action
 * type are ignored.
 */
#include "minimap/minimapmarkergameactionhandler.h"

#include "gamemodel/gameactiondeleteminimapmarker.h"
#include "gamemodel/gameactiontype.h"
#include "minimap/minimapmarkerstorage.h"

namespace quelm::minimap
{

TMinimapMarkerGameActionHandler::TMinimapMarkerGameActionHandler(
    std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage)
    : m_pMarkerStorage(std::move(pMarkerStorage))
{
}

TMinimapMarkerGameActionHandler::~TMinimapMarkerGameActionHandler() = default;

void TMinimapMarkerGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // The type is checked first. The dynamic_cast then gets the coordinate, and an action that
    // fails the cast is ignored.
    if (!pGameAction || pGameAction->getType() != input::GameActionDeleteMinimapMarker)
    {
        return;
    }
    const auto* pDelete =
        dynamic_cast<const input::TGameActionForMinimapMarkerUsingCoordinate*>(pGameAction.get());
    if (pDelete)
    {
        // The marker is deleted by coordinate only; no other field of the marker is used.
        m_pMarkerStorage->deleteMarker(pDelete->getCoordinate());
    }
}

} // namespace quelm::minimap
