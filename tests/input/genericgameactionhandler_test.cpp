/*
 * Checks that the generic game action handler, connected to a game action router, turns published
 * actions into the client messages and signals it emits, and into follow-up actions it publishes
 * back through the same router. Each test publishes through the fixture's router. A recording
 * handler connected ahead of the handler collects every delivered action in order, while
 * use-object messages are copied from the handler's signal into a vector. The free container id
 * comes from a fixed provider that a test can empty, and the client options store their files in a
 * temporary directory.
 */
#include "input/genericgameactionhandler.h"

#include "config/clientoptions.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionbrowsefield.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactioninspectobject.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionmoveup.h"
#include "gamemodel/gameactionopen.h"
#include "gamemodel/gameactionopeninnewwindow.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionrotate.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionthankyou.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionunwrap.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionwrap.h"
#include "gamemodel/ifreecontaineridprovider.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "quelmprotobuf/client-messages.pb.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/recordinggameactionhandler.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace quelm::input
{
namespace
{

namespace pb = quelm::protobuf::protocol;
using worldmap::TWorldMapCoordinate;

// Returns whatever m_FreeContainerID holds. A test sets it to nullopt to model every window being
// in use, and the default 5 is the container id the open-in-new-window case expects.
class TFixedFreeContainerId : public container::IFreeContainerIdProvider
{
public:
    std::optional<std::uint8_t> nextFreeContainerId() const override { return m_FreeContainerID; }

    std::optional<std::uint8_t> m_FreeContainerID = 5;
};

// Map location with stack position 2; the use test expects this stack position in the message's
// worldmap position.
std::shared_ptr<IGameActionContext> onMap()
{
    return std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
        TWorldMapCoordinate(100, 200, 7), 2);
}

// Container id and slot pass straight into the context; an open here is expected to send this id
// as container_id and the slot as container_position.slot.
std::shared_ptr<IGameActionContext> inContainer(std::uint8_t ContainerID, std::int32_t Slot)
{
    return std::make_shared<TLocationContainerWithSlotGameActionContext>(ContainerID, Slot);
}

// Appearance type 2853, which the tests expect back as the message's object id.
std::shared_ptr<IGameActionContext> object()
{
    return std::make_shared<TObjectApperanceTypeGameActionContext>(2853);
}

class GenericGameActionHandlerTest : public ::testing::Test
{
protected:
    // The initializer reads m_pFreeContainerId and m_pOptions, which are declared before
    // m_pHandler and so are already built. Because the handler shares these objects, a test can
    // change the free id or the options later and the handler acts on the new value.
    GenericGameActionHandlerTest()
        : m_pHandler(std::make_shared<TGenericGameActionHandler>(
              m_pFreeContainerId, std::make_shared<protocol::TGameActionContextHelper>(), m_pOptions))
    {
        // The observer comes first, so it sees each action before the ones published in reaction.
        m_Router.connectHandler(&m_Observer);
        // Connected after the observer, so m_Observer.received lists the original action before
        // anything the handler publishes in reaction.
        m_Router.connectHandler(m_pHandler.get());
        // Each use-object message is copied into m_UseMessages in emission order, whichever action
        // produced it.
        QObject::connect(m_pHandler.get(), &TGenericGameActionHandler::sendUseObject,
                         [this](const pb::GameclientMessageUseObject& Message)
                         { m_UseMessages.push_back(Message); });
    }

    void publish(std::shared_ptr<IGameAction> pGameAction)
    {
        // The tests assert right after a publish, so they rely on delivery, the handler's signals
        // and any re-published actions all finishing before this call returns.
        m_Router.publishGameAction(std::move(pGameAction));
    }

    std::shared_ptr<TFixedFreeContainerId> m_pFreeContainerId = std::make_shared<TFixedFreeContainerId>();
    // Declared before m_pOptions so its path is valid when the options' filesystem helper is
    // built; the directory and anything written to it go away with the fixture.
    QTemporaryDir m_Base;
    std::shared_ptr<config::TClientOptions> m_pOptions = std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    std::shared_ptr<TGenericGameActionHandler> m_pHandler;
    // Receives every action the router delivers, including the ones the handler publishes while
    // handling another.
    testsupport::TRecordingGameActionHandler m_Observer;
    game::TGameActionRouter m_Router;
    std::vector<pb::GameclientMessageUseObject> m_UseMessages;
};

TEST_F(GenericGameActionHandlerTest, UseAndOpenSendTheContainerIdOfTheirKind)
{
    // Expected trace: a use on the map sends no container_id; an open on the map sends 0; an open
    // in container 3 reuses 3; an open in a new window takes the provider's free id 5.
    publish(std::make_shared<TGameActionUse>(onMap(), object()));
    publish(std::make_shared<TGameActionOpen>(onMap(), object()));
    publish(std::make_shared<TGameActionOpen>(inContainer(3, 4), object()));
    publish(std::make_shared<TGameActionOpenInNewWindow>(inContainer(3, 4), object()));

    ASSERT_EQ(m_UseMessages.size(), 4u);
    EXPECT_FALSE(m_UseMessages[0].has_container_id());
    EXPECT_EQ(m_UseMessages[0].object().id(), 2853u);
    EXPECT_EQ(m_UseMessages[0].position().worldmap_position().stack_position(), 2u);
    EXPECT_EQ(m_UseMessages[1].container_id(), 0u);
    EXPECT_EQ(m_UseMessages[2].container_id(), 3u);
    EXPECT_EQ(m_UseMessages[2].position().container_position().slot(), 4u);
    EXPECT_EQ(m_UseMessages[3].container_id(), 5u);
}

TEST_F(GenericGameActionHandlerTest, OpeningInANewWindowWithEveryWindowInUseSendsNothing)
{
    // With no free id, the open-in-new-window action sends nothing. The plain open that follows
    // still sends container 3, so the single message shows that only the first action was dropped.
    m_pFreeContainerId->m_FreeContainerID = std::nullopt;
    publish(std::make_shared<TGameActionOpenInNewWindow>(inContainer(3, 4), object()));
    publish(std::make_shared<TGameActionOpen>(inContainer(3, 4), object()));

    ASSERT_EQ(m_UseMessages.size(), 1u);
    EXPECT_EQ(m_UseMessages[0].container_id(), 3u);
}

TEST_F(GenericGameActionHandlerTest, EachObjectActionSendsItsMessage)
{
    QSignalSpy look(m_pHandler.get(), &TGenericGameActionHandler::sendLook);
    QSignalSpy inspect(m_pHandler.get(), &TGenericGameActionHandler::sendInspectObject);
    QSignalSpy wrap(m_pHandler.get(), &TGenericGameActionHandler::sendToggleWrapState);
    QSignalSpy turn(m_pHandler.get(), &TGenericGameActionHandler::sendTurnObject);
    QSignalSpy browse(m_pHandler.get(), &TGenericGameActionHandler::sendBrowseField);
    QSignalSpy quit(m_pHandler.get(), &TGenericGameActionHandler::sendQuitGame);
    QSignalSpy characterSelection(m_pHandler.get(), &TGenericGameActionHandler::showCharacterSelectionDialog);
    pb::GameclientMessageInspectObject inspectMessage;
    pb::GameclientMessageBrowseField browseMessage;
    // The spies only count emissions, so these extra connections keep copies of the last inspect
    // and browse messages for checking their fields.
    QObject::connect(m_pHandler.get(), &TGenericGameActionHandler::sendInspectObject,
                     [&](const pb::GameclientMessageInspectObject& Message) { inspectMessage = Message; });
    QObject::connect(m_pHandler.get(), &TGenericGameActionHandler::sendBrowseField,
                     [&](const pb::GameclientMessageBrowseField& Message) { browseMessage = Message; });

    publish(std::make_shared<TGameActionLook>(onMap(), object()));
    publish(
        std::make_shared<TGameActionInspectObject>(std::make_shared<TLocationInventoryGameActionContext>(6)));
    publish(std::make_shared<TGameActionWrap>(onMap(), object()));
    // Wrap and unwrap both go out through sendToggleWrapState, which is why that spy expects two.
    publish(std::make_shared<TGameActionUnwrap>(onMap(), object()));
    publish(std::make_shared<TGameActionRotate>(onMap(), object()));
    publish(std::make_shared<TGameActionBrowseField>(
        std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(10, 20, 7))));
    publish(std::make_shared<TGameActionQuitGame>(1));
    // Change character emits showCharacterSelectionDialog instead of sending a message.
    publish(std::make_shared<TGameActionSimple>(GameActionChangeCharacter));

    EXPECT_EQ(look.count(), 1);
    EXPECT_EQ(inspect.count(), 1);
    EXPECT_EQ(inspectMessage.kind(), pb::INSPECTION_KIND_POSITION);
    EXPECT_EQ(inspectMessage.position().inventory_position().slot(), 6);
    EXPECT_EQ(wrap.count(), 2);
    EXPECT_EQ(turn.count(), 1);
    EXPECT_EQ(browse.count(), 1);
    EXPECT_EQ(browseMessage.position().x(), 10u);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(characterSelection.count(), 1);
    // None of these actions may fall through to a use-object message.
    EXPECT_TRUE(m_UseMessages.empty());
}

TEST_F(GenericGameActionHandlerTest, MoveUpMovesTheWholeStackToTheContainerItself)
{
    // Move up from container 2 slot 7 with amount 255 is expected to publish a move-object action
    // after itself: same source context, destination container 2 slot 254, amount 255.
    publish(std::make_shared<TGameActionMoveUp>(inContainer(2, 7), object(), 255));

    ASSERT_EQ(m_Observer.receivedTypes(),
              (std::vector<std::int32_t>{GameActionMoveUp, GameActionMoveObject}));
    const auto& move = static_cast<const TGameActionMoveObject&>(*m_Observer.received[1]);
    EXPECT_EQ(move.getAmount(), 255);
    const auto& destination = static_cast<const TLocationContainerWithSlotGameActionContext&>(
        *move.getDestinationLocationContext());
    EXPECT_EQ(destination.getContainerID(), 2);
    EXPECT_EQ(destination.getSlot(), 254);
    // Compares shared pointers, so the move must reuse the very context object of the move-up
    // action.
    EXPECT_EQ(move.getSourceLocationContext(),
              static_cast<const TGameActionMoveUp&>(*m_Observer.received[0]).getLocationContext());
}

TEST_F(GenericGameActionHandlerTest, ThankYouSendsOneMessageThenTwoTexts)
{
    QSignalSpy thanks(m_pHandler.get(), &TGenericGameActionHandler::sendThankYou);
    // One thank-you message is sent, then two text actions are published in this order: system
    // chat message first, message beneath the map centre second.
    publish(std::make_shared<TGameActionThankYou>(77));

    EXPECT_EQ(thanks.count(), 1);
    EXPECT_EQ(m_Observer.receivedTypes(),
              (std::vector<std::int32_t>{GameActionThankYou, GameActionAddSystemChatMessage,
                                         GameActionShowMessageBeneathMapCentre}));
}

TEST_F(GenericGameActionHandlerTest, SmartClickOnlyRepublishesTheWrappedAction)
{
    const auto attack = std::make_shared<TGameActionCreature>(GameActionAttackCreature, 42);
    publish(std::make_shared<TGameActionSmartClick>(attack));

    // Exactly two actions reach the observer: the smart click and the identical wrapped shared
    // pointer. The wrapped attack itself produces no use message here.
    ASSERT_EQ(m_Observer.received.size(), 2u);
    EXPECT_EQ(m_Observer.received[1], attack);
    EXPECT_TRUE(m_UseMessages.empty());
}

TEST_F(GenericGameActionHandlerTest, FullscreenToggleInvertsTheStoredSwitch)
{
    // Read before publishing, because the toggle flips whatever borderlessWindow was and must emit
    // graphicsOptionsChanged exactly once.
    const bool before = m_pOptions->graphicsOptions().borderlessWindow;
    QSignalSpy changed(m_pOptions.get(), &config::TClientOptions::graphicsOptionsChanged);
    publish(std::make_shared<TGameActionSimple>(GameActionToggleFullscreen));
    EXPECT_EQ(m_pOptions->graphicsOptions().borderlessWindow, !before);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GenericGameActionHandlerTest, ResourceBalanceSendsOnlyKnownResourceTypes)
{
    std::vector<std::int32_t> sent;
    QObject::connect(m_pHandler.get(), &TGenericGameActionHandler::sendRequestResourceBalance,
                     [&](const pb::GameclientMessageRequestResourceBalance& Message)
                     { sent.push_back(Message.resource_type()); });
    // Types 0, 1 and 10 are sent in publish order. Types 2, -1 and 11 are dropped without an
    // exception. The value streamed after the check names the failing type.
    for (const std::int32_t type : {0, 1, 10, 2, -1, 11})
    {
        EXPECT_NO_THROW(publish(std::make_shared<TGameActionRequestResourceBalance>(type))) << type;
    }
    EXPECT_EQ(sent, (std::vector<std::int32_t>{0, 1, 10}));
}

} // namespace
} // namespace quelm::input
