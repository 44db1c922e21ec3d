/*
 * Builds the action lists for a click on the minimap. Both lists start with the three actions from
 * walkActions. A plain field then gets a create-marker action, and a marker gets edit and delete
 * actions.
 */
#include "minimap/minimapgameactionprovider.h"

#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactiondeleteminimapmarker.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionshowdialogcreateminimapmarker.h"
#include "gamemodel/gameactionshowdialogeditminimapmarker.h"
#include "gamemodel/gameactionsmartclick.h"

namespace quelm::minimap
{

namespace
{

input::TGameActionList walkActions(const worldmap::TWorldMapCoordinate& Coordinate)
{
    // The plain walk action and the smart click share this one walk object.
    const auto pWalk = input::createMoveToCoordinateGameAction(Coordinate, false);
    return {pWalk, std::make_shared<input::TGameActionSmartClick>(pWalk),
            std::make_shared<input::TGameActionContextMenu>()};
}

} // namespace

TMinimapGameActionProvider::~TMinimapGameActionProvider() = default;

input::TGameActionList
TMinimapGameActionProvider::gameActionsAt(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    auto Actions = walkActions(Coordinate);
    // The create dialog opens for the clicked coordinate.
    Actions.push_back(std::make_shared<input::TGameActionShowDialogCreateMinimapMarker>(Coordinate));
    return Actions;
}

input::TGameActionList TMinimapGameActionProvider::gameActionsForMarker(const TMinimapMarker& Marker) const
{
    auto Actions = walkActions(Marker.coordinate);
    // The edit action takes the whole marker, while the delete action takes only its coordinate,
    // which is all the marker handler uses.
    Actions.push_back(std::make_shared<input::TGameActionShowDialogEditMinimapMarker>(Marker));
    Actions.push_back(std::make_shared<input::TGameActionDeleteMinimapMarker>(Marker.coordinate));
    return Actions;
}

} // namespace quelm::minimap
