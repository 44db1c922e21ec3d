/*
 * Checks which game actions the minimap offers for a field and for a marker, and that the marker
 * action handler changes the storage only for a delete action. Actions come back in a fixed order,
 * so the tests index them by position and cast to the expected type.
 */
#include "minimap/minimapgameactionprovider.h"
#include "minimap/minimapmarkergameactionhandler.h"
#include "minimap/minimapmarkerstorage.h"

#include "gamemodel/gameactiondeleteminimapmarker.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionshowdialogcreateminimapmarker.h"
#include "gamemodel/gameactionshowdialogeditminimapmarker.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/movementintenttargetcoordinate.h"

#include <gtest/gtest.h>

using namespace quelm::input;
using quelm::minimap::TMinimapMarker;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Reduces the actions to their type ids in order, so one comparison checks both kind and order.
std::vector<std::int32_t> types(const TGameActionList& Actions)
{
    std::vector<std::int32_t> Types;
    for (const auto& pAction : Actions)
    {
        Types.push_back(pAction->getType());
    }
    return Types;
}

// An ASSERT_ failure here ends only this helper, not the calling test, when the action or its
// intent has another type.
void expectWalkTo(const std::shared_ptr<IGameAction>& pAction, const TWorldMapCoordinate& Target)
{
    const auto* pWalk = dynamic_cast<const TGameActionPlayerMovementIntent*>(pAction.get());
    ASSERT_TRUE(pWalk);
    const auto* pIntent = dynamic_cast<const TMovementIntentTargetCoordinate*>(pWalk->getIntent().get());
    ASSERT_TRUE(pIntent);
    EXPECT_EQ(pIntent->getTarget(), Target);
    EXPECT_FALSE(pIntent->isFromWorldMap());
}

} // namespace

TEST(MinimapGameActionProviderTest, FieldOffersWalkSmartClickMenuAndCreateMarker)
{
    const TWorldMapCoordinate Field(100, 200, 7);
    const auto Actions = quelm::minimap::TMinimapGameActionProvider().gameActionsAt(Field);

    // The smart click wraps the very walk action at index 0; the shared pointers are compared, so
    // it must be the same object.
    EXPECT_EQ(types(Actions),
              (std::vector<std::int32_t>{GameActionPlayerMovementIntent, GameActionSmartClick,
                                         GameActionContextMenu, GameActionShowDialogCreateMinimapMarker}));
    expectWalkTo(Actions.at(0), Field);
    EXPECT_EQ(static_cast<const TGameActionSmartClick&>(*Actions.at(1)).getWrappedGameAction(),
              Actions.at(0));
    EXPECT_EQ(static_cast<const TGameActionShowDialogCreateMinimapMarker&>(*Actions.at(3)).getCoordinate(),
              Field);
}

TEST(MinimapGameActionProviderTest, MarkerOffersEditAndDeleteToo)
{
    const TMinimapMarker Marker(TWorldMapCoordinate(5, 6, 7), 3, "Temple", QDateTime());
    const auto Actions = quelm::minimap::TMinimapGameActionProvider().gameActionsForMarker(Marker);

    // A marker gets the same first three actions as a field, then edit in place of create,
    // followed by delete.
    EXPECT_EQ(types(Actions), (std::vector<std::int32_t>{
                                  GameActionPlayerMovementIntent, GameActionSmartClick, GameActionContextMenu,
                                  GameActionShowDialogEditMinimapMarker, GameActionDeleteMinimapMarker}));
    expectWalkTo(Actions.at(0), Marker.coordinate);
    EXPECT_EQ(static_cast<const TGameActionShowDialogEditMinimapMarker&>(*Actions.at(3)).getMarker().text,
              "Temple");
    EXPECT_EQ(static_cast<const TGameActionDeleteMinimapMarker&>(*Actions.at(4)).getCoordinate(),
              Marker.coordinate);
}

TEST(MinimapMarkerGameActionHandlerTest, OnlyTheDeleteActionChangesMarkers)
{
    auto pMarkers = std::make_shared<quelm::minimap::TMinimapMarkerStorage>();
    const TWorldMapCoordinate Field(5, 6, 7);
    pMarkers->setMarker(TMinimapMarker(Field, 3, "Temple", QDateTime()));
    quelm::minimap::TMinimapMarkerGameActionHandler Handler(pMarkers);

    // A null action and a create-dialog action are both ignored, leaving the marker in place.
    Handler.handleGameAction(nullptr);
    Handler.handleGameAction(std::make_shared<TGameActionShowDialogCreateMinimapMarker>(Field));
    EXPECT_TRUE(pMarkers->marker(Field));
    Handler.handleGameAction(std::make_shared<TGameActionDeleteMinimapMarker>(Field));
    EXPECT_FALSE(pMarkers->marker(Field));
}
