/*
 * Checks when TWorldMapGameActionHandler turns a move-object game action into a
 * GameclientMessageMoveObject: a move from a map field or a container slot onto a different map
 * field is sent, and other moves and actions are not. The fixture stores every message the
 * sendMoveObject signal carries. The helpers build map-field contexts with or without a stack
 * position.
 */
#include "worldmap/worldmapgameactionhandler.h"

#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"

#include <gtest/gtest.h>

using namespace quelm::input;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

class WorldMapGameActionHandlerTest : public ::testing::Test
{
protected:
    WorldMapGameActionHandlerTest()
    {
        // Every emitted message is kept, so a test can count the messages and read their fields.
        QObject::connect(&m_Handler, &quelm::worldmap::TWorldMapGameActionHandler::sendMoveObject,
                         [this](const quelm::protobuf::protocol::GameclientMessageMoveObject& Message)
                         { m_Sent.push_back(Message); });
    }

    // Builds a move of one fixed object type from pFrom, with the given amount, and hands it to
    // the handler; pTo becomes the destination even when it is null.
    void move(std::shared_ptr<IGameActionContext> pFrom, std::shared_ptr<IGameActionContext> pTo,
              int Amount = 3)
    {
        auto pMove = std::make_shared<TGameActionMoveObject>(
            std::move(pFrom), std::make_shared<TObjectApperanceTypeGameActionContext>(3031), Amount);
        pMove->setDestinationLocationContext(std::move(pTo));
        m_Handler.handleGameAction(pMove);
    }

    quelm::worldmap::TWorldMapGameActionHandler m_Handler{
        std::make_shared<quelm::protocol::TGameActionContextHelper>()};
    std::vector<quelm::protobuf::protocol::GameclientMessageMoveObject> m_Sent;
};

std::shared_ptr<IGameActionContext> field(qint32 X, qint32 Y, qint32 Z)
{
    return std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(X, Y, Z));
}

std::shared_ptr<IGameActionContext> fieldAt(qint32 X, qint32 Y, qint32 Z, std::uint8_t StackPosition)
{
    return std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(TWorldMapCoordinate(X, Y, Z),
                                                                                 StackPosition);
}

} // namespace

TEST_F(WorldMapGameActionHandlerTest, MoveOntoAnotherFieldIsSent)
{
    // A move of 300 is sent with a count of 255.
    move(fieldAt(100, 100, 7, 2), field(101, 100, 7), 300);

    ASSERT_EQ(m_Sent.size(), 1u);
    const auto& Message = m_Sent.front();
    EXPECT_EQ(Message.count(), 255u);
    EXPECT_EQ(Message.position().worldmap_position().position().x(), 100u);
    EXPECT_EQ(Message.position().worldmap_position().stack_position(), 2u);
    EXPECT_EQ(Message.destination().worldmap_position().position().x(), 101u);
    EXPECT_EQ(Message.object().ByteSizeLong() > 0, true);
}

TEST_F(WorldMapGameActionHandlerTest, MovesOntoTheSameFieldOrNotOntoTheMapSendNothing)
{
    // A move onto the same field, into the inventory or to a null destination, a null action, and
    // a look action all send nothing.
    move(fieldAt(100, 100, 7, 2), field(100, 100, 7));
    move(fieldAt(100, 100, 7, 2), std::make_shared<TLocationInventoryGameActionContext>(3));
    move(fieldAt(100, 100, 7, 2), nullptr);
    m_Handler.handleGameAction(nullptr);
    m_Handler.handleGameAction(std::make_shared<TGameActionLook>(field(100, 100, 7), nullptr));
    EXPECT_TRUE(m_Sent.empty());

    // A container slot as the source is sent, carrying a container position instead of a map one.
    move(std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 4), field(100, 100, 7));
    ASSERT_EQ(m_Sent.size(), 1u);
    EXPECT_TRUE(m_Sent.front().position().has_container_position());
}
