/*
 * Exercises the helper that turns input-side game action contexts into protobuf object positions
 * and object identifiers. Each location context is filled into a fresh ObjectPosition and decoded
 * back through the position helper into the coordinate encoding, so the two helpers must agree.
 * Further tests cover which oneof case is chosen, what an already filled message keeps, which
 * contexts leave the message alone, and the rejection of an inventory slot outside the protocol.
 */
#include "protocol/gameactioncontexthelper.h"

#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationunknowncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "protocol/protobufobjectpositionhelper.h"
#include "quelmprotobuf/messages-common.pb.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quelm::protocol
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using namespace quelm::input;

// One table row: a label for the failure message, the context to convert and the coordinate the
// filled position must decode to.
struct TPositionCase
{
    const char* name;
    std::shared_ptr<IGameActionContext> context;
    ::shared::TCoordinate encoded;
};

TEST(GameActionContextHelperTest, LocationContextsBecomeTheEncodedObjectPosition)
{
    // Inventory positions encode as x 0xFFFF and the slot in y; container positions put 0x40 plus
    // the container id in y and the slot in z, so container 3 gives 0x43 and container 0 gives
    // 0x40; an unknown location is 0xFFFF with zeros; map coordinates pass through and the stack
    // position is not part of the coordinate.
    const TPositionCase cases[] = {
        {"inventory slot", std::make_shared<TLocationInventoryGameActionContext>(6), {0xFFFF, 6, 0}},
        {"container location",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(3, 255),
         {0xFFFF, 0x43, 255}},
        {"whole container",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(3, 254),
         {0xFFFF, 0x43, 254}},
        {"container slot",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 17),
         {0xFFFF, 0x40, 17}},
        {"unknown location", std::make_shared<TLocationUnknownContext>(), {0xFFFF, 0, 0}},
        {"map field",
         std::make_shared<TLocationWorldMapCoordinateContext>(::shared::TCoordinate(100, 200, 7)),
         {100, 200, 7}},
        {"map field with stack position",
         std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
             ::shared::TCoordinate(100, 200, 7), 2),
         {100, 200, 7}},
    };
    TGameActionContextHelper helper;
    TProtobufObjectPositionHelper positionHelper;
    // Each row gets a fresh ObjectPosition while the two helpers are shared across all rows.
    for (const auto& testCase : cases)
    {
        pb::ObjectPosition position;
        helper.fillObjectPosition(testCase.context, position);
        // The position is compared after decoding, so a failure shows the coordinate together with
        // the row's name.
        EXPECT_EQ(positionHelper.toWorldMapCoordinate(position), testCase.encoded) << testCase.name;
    }
}

TEST(GameActionContextHelperTest, ContainerSlotsAndStackPositionsSelectTheirCases)
{
    TGameActionContextHelper helper;
    pb::ObjectPosition position;
    helper.fillObjectPosition(std::make_shared<TLocationContainerWithSlotGameActionContext>(3, 255),
                              position);
    // Slot 255 is expressed through the slot_255 flag rather than as a plain slot number.
    EXPECT_TRUE(position.container_position().slot_255());
    // Filling the same message again with container 0, slot 17 must switch the slot selector to
    // the plain slot case.
    helper.fillObjectPosition(std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 17), position);
    EXPECT_EQ(position.container_position().slot_selector_case(), pb::ContainerObjectPosition::kSlot);
    EXPECT_EQ(position.container_position().slot(), 17u);

    pb::ObjectPosition mapPosition;
    // A stack position preset on the message survives a context that carries none of its own (4
    // stays) and is overwritten by one that does (9 replaces it).
    mapPosition.mutable_worldmap_position()->set_stack_position(4);
    helper.fillObjectPosition(
        std::make_shared<TLocationWorldMapCoordinateContext>(::shared::TCoordinate(1, 2, 3)), mapPosition);
    EXPECT_EQ(mapPosition.worldmap_position().stack_position(), 4u);
    helper.fillObjectPosition(std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
                                  ::shared::TCoordinate(1, 2, 3), 9),
                              mapPosition);
    EXPECT_EQ(mapPosition.worldmap_position().stack_position(), 9u);
}

TEST(GameActionContextHelperTest, OtherKindsAndEmptyContextsLeaveThePositionUntouched)
{
    TGameActionContextHelper helper;
    pb::ObjectPosition position;
    // Battle list and creature contexts are not locations, and a null context is accepted without
    // throwing; none of the three selects a location case.
    helper.fillObjectPosition(std::make_shared<TLocationBattleListGameActionContext>(), position);
    helper.fillObjectPosition(std::make_shared<TObjectCreatureGameActionContext>(5), position);
    helper.fillObjectPosition(nullptr, position);
    EXPECT_EQ(position.location_case(), pb::ObjectPosition::LOCATION_NOT_SET);
}

TEST(GameActionContextHelperTest, InventorySlotOutsideTheProtocolIsRejected)
{
    TGameActionContextHelper helper;
    pb::ObjectPosition position;
    // Slot 14 is outside the inventory slots the protocol accepts; the throw comes before anything
    // is written, so the location case stays unset.
    EXPECT_THROW(
        helper.fillObjectPosition(std::make_shared<TLocationInventoryGameActionContext>(14), position),
        std::invalid_argument);
    EXPECT_EQ(position.location_case(), pb::ObjectPosition::LOCATION_NOT_SET);
}

TEST(GameActionContextHelperTest, ObjectContextsFillIdAndOnlyLiquidsFillData)
{
    TGameActionContextHelper helper;
    pb::ObjectIdentifier plain;
    // A plain appearance-type context sets only the id; data stays absent.
    helper.fillObjectIdentifier(std::make_shared<TObjectApperanceTypeGameActionContext>(3031), plain);
    EXPECT_EQ(plain.id(), 3031u);
    EXPECT_FALSE(plain.has_data());

    pb::ObjectIdentifier liquid;
    // The liquid variant also carries its second value, 7, into data.
    helper.fillObjectIdentifier(std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(2874, 7),
                                liquid);
    EXPECT_EQ(liquid.id(), 2874u);
    EXPECT_EQ(liquid.data(), 7u);

    pb::ObjectIdentifier untouched;
    // A creature context is not an object and leaves the identifier without an id.
    helper.fillObjectIdentifier(std::make_shared<TObjectCreatureGameActionContext>(5), untouched);
    EXPECT_FALSE(untouched.has_id());

    pb::ObjectPosition unknown;
    unknown.set_unknown_location(true);
    // An unknown location paired with an identifier that has no data yields stack position 0.
    EXPECT_EQ(objectStackPosition(unknown, plain), 0u);
}

} // namespace
} // namespace quelm::protocol
