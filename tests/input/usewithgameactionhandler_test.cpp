/*
 * Tests how TUseWithGameActionHandler, connected to a game action router, turns a use-with action
 * into a pending request and completes it when a target is selected. A use-with action makes the
 * handler publish a start-target-selection action. A later target-selected action either sends a
 * use-two-objects message or a use-on-creature message through the handler's Qt signals, and the
 * fixture collects both kinds into vectors. A recording handler connected to the same router sees
 * every published action, so the tests can check the order of actions as well as the outgoing
 * messages.
 */
#include "input/usewithgameactionhandler.h"

#include "game/gameactionrouter.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/locationbattlelistgameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "quelmprotobuf/client-messages.pb.h"
#include "support/recordinggameactionhandler.h"

#include <gtest/gtest.h>

namespace quelm::input
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using worldmap::TWorldMapCoordinate;

// A fresh object context for appearance type 3155 on each call; the tests check this ID in the
// sent object field.
std::shared_ptr<IGameActionContext> rune()
{
    return std::make_shared<TObjectApperanceTypeGameActionContext>(3155);
}

class UseWithGameActionHandlerTest : public ::testing::Test
{
protected:
    // The handler owns a context helper, which it needs to build the outgoing protobuf messages
    // from action contexts.
    UseWithGameActionHandlerTest()
        : m_pHandler(std::make_shared<TUseWithGameActionHandler>(
              std::make_shared<protocol::TGameActionContextHelper>()))
    {
        // The observer comes first, so it sees each action before the ones published in reaction.
        m_Router.connectHandler(&m_Observer);
        m_Router.connectHandler(m_pHandler.get());
        // The lambdas capture this, which is safe because the fixture outlives the handler's
        // connections.
        QObject::connect(m_pHandler.get(), &TUseWithGameActionHandler::sendUseTwoObjects,
                         [this](const pb::GameclientMessageUseTwoObjects& Message)
                         { m_TwoObjects.push_back(Message); });
        QObject::connect(m_pHandler.get(), &TUseWithGameActionHandler::sendUseOnCreature,
                         [this](const pb::GameclientMessageUseOnCreature& Message)
                         { m_OnCreature.push_back(Message); });
    }

    // The first argument is the container ID, which the first test reads back as container_id 1.
    void useRuneFromBackpack()
    {
        m_Router.publishGameAction(std::make_shared<TGameActionUseWith>(
            std::make_shared<TLocationContainerWithSlotGameActionContext>(1, 3), rune()));
    }
    void select(std::shared_ptr<IGameActionContext> pLocation, std::shared_ptr<IGameActionContext> pObject)
    {
        m_Router.publishGameAction(
            std::make_shared<TGameActionTargetSelected>(std::move(pLocation), std::move(pObject)));
    }

    std::shared_ptr<TUseWithGameActionHandler> m_pHandler;
    testsupport::TRecordingGameActionHandler m_Observer;
    // The router holds raw pointers to the observer and the handler. It is declared after them, so
    // it is destroyed first and never outlives what it points to.
    game::TGameActionRouter m_Router;
    std::vector<pb::GameclientMessageUseTwoObjects> m_TwoObjects;
    std::vector<pb::GameclientMessageUseOnCreature> m_OnCreature;
};

TEST_F(UseWithGameActionHandlerTest, UseWithAsksForATargetAndTheSelectedObjectCompletesIt)
{
    useRuneFromBackpack();
    // Publishing the use-with alone yields the use-with followed by the start-target-selection the
    // handler publishes in reaction, and no message yet.
    EXPECT_EQ(m_Observer.receivedTypes(),
              (std::vector<std::int32_t>{GameActionUseWith, GameActionStartTargetSelection}));
    EXPECT_TRUE(m_TwoObjects.empty());

    // A field target with stack position 1 and appearance 100 becomes the target_position and
    // target_object of the message.
    select(std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
               TWorldMapCoordinate(10, 20, 7), 1),
           std::make_shared<TObjectApperanceTypeGameActionContext>(100));

    // ASSERT rather than EXPECT, because front() on an empty vector would be undefined.
    ASSERT_EQ(m_TwoObjects.size(), 1u);
    const auto& message = m_TwoObjects.front();
    EXPECT_EQ(message.position().container_position().container_id(), 1u);
    EXPECT_EQ(message.object().id(), 3155u);
    EXPECT_EQ(message.target_position().worldmap_position().position().x(), 10u);
    EXPECT_EQ(message.target_position().worldmap_position().stack_position(), 1u);
    EXPECT_EQ(message.target_object().id(), 100u);

    // The selection used the pending action up.
    select(std::make_shared<TLocationInventoryGameActionContext>(2), rune());
    EXPECT_EQ(m_TwoObjects.size(), 1u);
}

TEST_F(UseWithGameActionHandlerTest, SelectingACreatureUsesTheObjectOnIt)
{
    useRuneFromBackpack();
    // A creature object as the target sends a use-on-creature message with creature 77 instead of
    // a use-two-objects message.
    select(std::make_shared<TLocationBattleListGameActionContext>(),
           std::make_shared<TObjectCreatureGameActionContext>(77));

    EXPECT_TRUE(m_TwoObjects.empty());
    ASSERT_EQ(m_OnCreature.size(), 1u);
    EXPECT_EQ(m_OnCreature.front().creature_id(), 77u);
    EXPECT_EQ(m_OnCreature.front().object().id(), 3155u);
    // The handler also publishes a use-on-creature action through the router, so it is the last
    // action the observer records.
    EXPECT_EQ(m_Observer.receivedTypes().back(), GameActionUseOnCreature);
}

TEST_F(UseWithGameActionHandlerTest, TargetsElsewhereSendNothing)
{
    useRuneFromBackpack();
    // A world map location without a stack position completes nothing.
    select(std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(10, 20, 7)), rune());
    EXPECT_TRUE(m_TwoObjects.empty());

    // A selection without a pending action is ignored.
    select(std::make_shared<TLocationInventoryGameActionContext>(2), rune());
    EXPECT_TRUE(m_TwoObjects.empty());
    EXPECT_TRUE(m_OnCreature.empty());
}

TEST_F(UseWithGameActionHandlerTest, ASecondUseWithReplacesThePendingOne)
{
    useRuneFromBackpack();
    // A second use-with from inventory slot 5 with appearance 9 is published before any selection.
    m_Router.publishGameAction(
        std::make_shared<TGameActionUseWith>(std::make_shared<TLocationInventoryGameActionContext>(5),
                                             std::make_shared<TObjectApperanceTypeGameActionContext>(9)));
    select(std::make_shared<TLocationInventoryGameActionContext>(2), rune());

    // One selection yields exactly one message, carrying object 9 from the newer use-with and not
    // 3155.
    ASSERT_EQ(m_TwoObjects.size(), 1u);
    EXPECT_EQ(m_TwoObjects.front().object().id(), 9u);
}

} // namespace
} // namespace quelm::input
