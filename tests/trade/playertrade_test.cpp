/*
 * Exercises player trading from both ends. Server offer and close messages pass through a queue
 * harness into the protocol handler and its storage, and client requests leave as queued messages.
 * Game actions published on a router reach the trade game-action handler. Each fixture builds its
 * own harness, storage and handler and connects the Qt signals in its constructor, so every test
 * starts with no trade. Assertions read three things: what the harness recorded as sent, what a
 * recording handler saw on the router, and what the shared storage holds and signals.
 */
#include "appearances/appearanceinstancefactory.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "protocol/gameactioncontexthelper.h"
#include "shared/keptname.h"
#include "support/fakeclockservice.h"
#include "support/hidingcharacters.h"
#include "support/queueharness.h"
#include "support/recordinggameactionhandler.h"
#include "trade/playertradegameactionhandler.h"
#include "trade/playertradeprotocolmessagehandler.h"
#include "trade/playertradestorage.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::trade;
using namespace quelm::protobuf::protocol;
using namespace quelm::input;
using quelm::protocol::TProtocolMessageQueue;
namespace generated = quelm::assetgenerator::object;

// Fixture for the protocol side: one handler over its own storage, fed and drained through the
// harness queue.
class PlayerTradeProtocol : public ::testing::Test
{
protected:
    // Routes the queue's incoming trade messages to the handler, and the handler's outgoing
    // requests back to the queue. Without these connections, m_Harness.receive reaches no handler
    // and m_Harness.Sent stays empty.
    PlayerTradeProtocol()
    {
        using H = TPlayerTradeProtocolMessageHandler;
        using Q = TProtocolMessageQueue;
        auto& Queue = m_Harness.Queue;
        QObject::connect(&Queue, &Q::receivedOwnOfferMessage, &m_Handler, &H::handleOwnOfferMessage);
        QObject::connect(&Queue, &Q::receivedCounterOfferMessage, &m_Handler, &H::handleCounterOfferMessage);
        QObject::connect(&Queue, &Q::receivedCloseTradeMessage, &m_Handler, &H::handleCloseTradeMessage);
        QObject::connect(&m_Handler, &H::sendLookTrade, &Queue, &Q::sendLookTrade);
        QObject::connect(&m_Handler, &H::sendInspectObject, &Queue, &Q::sendInspectObject);
        QObject::connect(&m_Handler, &H::sendAcceptTrade, &Queue, &Q::sendAcceptTrade);
        QObject::connect(&m_Handler, &H::sendRejectTrade, &Queue, &Q::sendRejectTrade);
    }

    // Builds an own or counter offer that names the player and lists one object per ID in the
    // given order, then delivers it as if from the server. The storage keeps that order, so index
    // 1 of {Ring, Torch} is the Torch.
    template <class TMessage> void receiveOffer(const char* pName, std::initializer_list<quint16> Ids)
    {
        TMessage Message;
        Message.set_player_name(pName);
        for (quint16 Id : Ids)
        {
            Message.add_objects()->set_id(Id);
        }
        m_Harness.receive(Message);
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<TPlayerTradeStorage> m_pStorage = std::make_shared<TPlayerTradeStorage>();
    // Members are built in declaration order, so m_pStorage exists before the handler shares it.
    // The handler gets a fake clock instead of a real one.
    TPlayerTradeProtocolMessageHandler m_Handler{
        m_pStorage,
        std::make_shared<quelm::appearances::TAppearanceInstanceFactory>(
            quelm::test::generatedAppearancesManager()),
        std::make_shared<quelm::test::TFakeClockService>()};
};

// The spy counts add up across calls. Counter reaches 3 over the three offers while Own reaches
// only 2. The second own offer empties the counter side and its name, so an own offer also
// announces a counter-side change.
TEST_F(PlayerTradeProtocol, OffersFillBothSidesAndASecondOwnOfferStartsOver)
{
    QSignalSpy Open(&m_Handler, &TPlayerTradeProtocolMessageHandler::requestOpenPlayerTradeWidget);
    QSignalSpy Own(m_pStorage.get(), &TPlayerTradeStorage::ownOfferChanged);
    QSignalSpy Counter(m_pStorage.get(), &TPlayerTradeStorage::counterOfferChanged);
    receiveOffer<GameserverMessageOwnOffer>("Me", {generated::Ring, generated::Torch});
    receiveOffer<GameserverMessageCounterOffer>("You", {generated::Coins});
    // Both the own and the counter offer arrived, yet the trade window was requested only once.
    EXPECT_EQ(Open.count(), 1);
    EXPECT_EQ(m_pStorage->ownOfferPlayerName(), "Me");
    ASSERT_EQ(m_pStorage->ownOfferItems().size(), 2u);
    EXPECT_EQ(m_pStorage->ownOfferItems()[1]->appearanceType()->m_ID, generated::Torch);
    EXPECT_EQ(m_pStorage->counterOfferPlayerName(), "You");
    EXPECT_EQ(m_pStorage->counterOfferItems().size(), 1u);

    receiveOffer<GameserverMessageOwnOffer>("Me", {generated::Ring});
    EXPECT_EQ(Own.count(), 2);
    EXPECT_EQ(Counter.count(), 3);
    EXPECT_TRUE(m_pStorage->counterOfferItems().empty());
    EXPECT_TRUE(m_pStorage->counterOfferPlayerName().isEmpty());

    QSignalSpy Updated(m_pStorage.get(), &TPlayerTradeStorage::offerAppearanceInstancesUpdated);
    // While a trade is open, refreshing the offer appearance instances emits the update signal
    // once.
    m_pStorage->updateOfferAppearanceInstances(100);
    EXPECT_EQ(Updated.count(), 1);

    QSignalSpy Close(&m_Handler, &TPlayerTradeProtocolMessageHandler::requestClosePlayerTradeWidget);
    m_Harness.receive(GameserverMessageCloseTrade());
    EXPECT_EQ(Close.count(), 1);
    EXPECT_TRUE(m_pStorage->ownOfferItems().empty());
    // The close message cleared both offers, so this refresh emits nothing and Updated stays at 1.
    m_pStorage->updateOfferAppearanceInstances(200);
    EXPECT_EQ(Updated.count(), 1);
}

// The trade window names both sides as the battle list and the chat name those players.
TEST_F(PlayerTradeProtocol, PartnerNamesAreKeptAsCreaturesKeepTheirs)
{
    // The name is long and contains hiding characters. keptName cuts it to exactly
    // MaximumNameLength characters, which is asserted before both stored names are compared with
    // it.
    const std::string Sent = quelm::test::longHidingNameUtf8();
    const QString Kept = ::shared::keptName(QString::fromStdString(Sent));
    ASSERT_EQ(Kept.size(), ::shared::MaximumNameLength);
    receiveOffer<GameserverMessageOwnOffer>(Sent.c_str(), {generated::Ring});
    receiveOffer<GameserverMessageCounterOffer>(Sent.c_str(), {generated::Coins});
    EXPECT_EQ(m_pStorage->ownOfferPlayerName(), Kept);
    EXPECT_EQ(m_pStorage->counterOfferPlayerName(), Kept);
}

// Four requests become four client messages, in the order the calls were made.
TEST_F(PlayerTradeProtocol, RequestsBecomeClientMessagesAndRejectClearsAtOnce)
{
    receiveOffer<GameserverMessageOwnOffer>("Me", {generated::Ring});
    m_Handler.acceptTrade();
    // The bool picks the side: true means the counter offer, false the own offer, as the inspect
    // message below shows. Indexes pass through unchanged, even 0xFFFFFFFF.
    m_Handler.lookAtTradeObject(3, true);
    m_Handler.inspectTradeObject(0xFFFFFFFF, false);
    m_Handler.rejectTrade();
    ASSERT_EQ(m_Harness.Sent.size(), 4u);
    EXPECT_TRUE(m_Harness.Sent[0]->HasExtension(GameclientMessageAcceptTrade::extension));
    EXPECT_EQ(m_Harness.sent<GameclientMessageLookTrade>(1).side(), TRADE_SIDE_COUNTER_OFFER);
    EXPECT_EQ(m_Harness.sent<GameclientMessageLookTrade>(1).index(), 3u);
    const auto& Inspect = m_Harness.sent<GameclientMessageInspectObject>(2);
    EXPECT_EQ(Inspect.kind(), INSPECTION_KIND_PLAYER_TRADE);
    EXPECT_EQ(Inspect.trade_side(), TRADE_SIDE_OWN_OFFER);
    EXPECT_EQ(Inspect.index(), 0xFFFFFFFFu);
    EXPECT_TRUE(m_Harness.Sent[3]->HasExtension(GameclientMessageRejectTrade::extension));
    // rejectTrade empties the storage at once, without waiting for a close message from the
    // server.
    EXPECT_TRUE(m_pStorage->ownOfferItems().empty());
    EXPECT_TRUE(m_pStorage->ownOfferPlayerName().isEmpty());
}

// The game-action handler on a real router, with a recorder in front to see what is published.
class PlayerTradeActions : public ::testing::Test
{
protected:
    // Creature IDs seeded into the creature storage. A partner ID of 0 in tradeItem means no
    // partner, and the 99 used in a later test is never created.
    static constexpr quint32 OwnID = 10;
    static constexpr quint32 PartnerID = 20;
    static constexpr quint32 MonsterID = 30;

    // The recorder sits on the same router as the trade handler, so it also records the actions
    // the handler publishes itself. Only OwnID becomes the player's own creature. MonsterID gets
    // type 1, which the selection test expects to be refused like the own character.
    PlayerTradeActions()
    {
        m_Router.connectHandler(&m_Recorder);
        m_Router.connectHandler(&m_Handler);
        QObject::connect(&m_Handler, &TPlayerTradeGameActionHandler::sendTradeObject, &m_Harness.Queue,
                         &TProtocolMessageQueue::sendTradeObject);
        m_pCreatures->createCreature(OwnID);
        m_pCreatures->setPlayerID(OwnID);
        m_pCreatures->createCreature(PartnerID);
        m_pCreatures->createCreature(MonsterID)->setType(1);
    }

    // A trade request for a Ring at stack position 2 of map field (100, 200, 7). A CreatureID of 0
    // makes the handler ask for a target instead of sending.
    std::shared_ptr<TGameActionPlayerTradeItem> tradeItem(quint32 CreatureID) const
    {
        return std::make_shared<TGameActionPlayerTradeItem>(
            std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
                quelm::worldmap::TWorldMapCoordinate(100, 200, 7), 2),
            std::make_shared<TObjectApperanceTypeGameActionContext>(generated::Ring), CreatureID);
    }
    // The same Ring request taken from slot 1 of the given container, always addressed to the
    // partner.
    std::shared_ptr<TGameActionPlayerTradeItem> tradeItemOfContainer(std::uint8_t ContainerId) const
    {
        return std::make_shared<TGameActionPlayerTradeItem>(
            std::make_shared<TLocationContainerWithSlotGameActionContext>(ContainerId, 1),
            std::make_shared<TObjectApperanceTypeGameActionContext>(generated::Ring), PartnerID);
    }
    // The server's answer to a request it grants: the trade opens with the own offer.
    void openTrade() const { m_pStorage->setOwnOffer(QStringLiteral("Me"), {nullptr}); }

    // Publishes what the player clicked during target selection. The tests leave the first context
    // null and vary only the object context.
    void selectTarget(std::shared_ptr<IGameActionContext> pObjectContext)
    {
        m_Router.publishGameAction(
            std::make_shared<TGameActionTargetSelected>(nullptr, std::move(pObjectContext)));
    }

    quelm::test::TQueueHarness m_Harness;
    std::shared_ptr<quelm::creatures::TCreatureStorage> m_pCreatures =
        std::make_shared<quelm::creatures::TCreatureStorage>();
    quelm::game::TGameActionRouter m_Router;
    quelm::testsupport::TRecordingGameActionHandler m_Recorder;
    std::shared_ptr<TPlayerTradeStorage> m_pStorage = std::make_shared<TPlayerTradeStorage>();
    TPlayerTradeGameActionHandler m_Handler{
        m_pCreatures, std::make_shared<quelm::protocol::TGameActionContextHelper>(), m_pStorage};
};

// With a known partner, the request goes out at once as a trade-object message. It carries the
// partner ID, the object type and the map position.
TEST_F(PlayerTradeActions, TradeWithAPartnerIsSentAtOnce)
{
    m_Router.publishGameAction(tradeItem(PartnerID));
    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    const auto& Message = m_Harness.sent<GameclientMessageTradeObject>(0);
    EXPECT_EQ(Message.partner_id(), PartnerID);
    EXPECT_EQ(Message.object().id(), generated::Ring);
    EXPECT_TRUE(Message.has_position());
}

// A partnerless request is recorded and answered with a start of target selection, and picking the
// partner then sends the pending request. After that the handler is no longer waiting, so a
// further selection is only recorded and sends nothing.
TEST_F(PlayerTradeActions, TradeWithoutPartnerAsksForATargetAndSendsToThePickedPlayer)
{
    m_Router.publishGameAction(tradeItem(0));
    EXPECT_EQ(m_Recorder.receivedTypes(),
              (std::vector<std::int32_t>{GameActionPlayerTradeItem, GameActionStartTargetSelection}));
    selectTarget(std::make_shared<TObjectCreatureGameActionContext>(PartnerID));
    ASSERT_EQ(m_Harness.Sent.size(), 1u);
    EXPECT_EQ(m_Harness.sent<GameclientMessageTradeObject>(0).partner_id(), PartnerID);
    EXPECT_EQ(m_Harness.sent<GameclientMessageTradeObject>(0).object().id(), generated::Ring);

    // The wait ended: another selection does nothing.
    const auto Before = m_Recorder.received.size();
    selectTarget(std::make_shared<TObjectCreatureGameActionContext>(PartnerID));
    EXPECT_EQ(m_Recorder.received.size(), Before + 1);
    EXPECT_EQ(m_Harness.Sent.size(), 1u);
}

// Each case leads to four recorded actions: the request, the target-selection start, the selection
// and the status-line prompt. A fifth, valid selection is then only recorded, which shows the
// pending trade was dropped. No case sends anything.
TEST_F(PlayerTradeActions, PickingNoPlayerShowsTheStatusLineAndForgetsTheTrade)
{
    const std::pair<const char*, std::shared_ptr<IGameActionContext>> Cases[] = {
        {"a monster", std::make_shared<TObjectCreatureGameActionContext>(MonsterID)},
        {"the player's own character", std::make_shared<TObjectCreatureGameActionContext>(OwnID)},
        {"an unknown creature", std::make_shared<TObjectCreatureGameActionContext>(99)},
        {"the ground", std::make_shared<TObjectApperanceTypeGameActionContext>(generated::Ground)},
        {"nothing", nullptr},
    };
    for (const auto& [Name, pContext] : Cases)
    {
        // Cleared for each case so that index 3 and the counts 4 and 5 refer to this case alone.
        m_Recorder.received.clear();
        m_Router.publishGameAction(tradeItem(0));
        selectTarget(pContext);
        ASSERT_EQ(m_Recorder.received.size(), 4u) << Name;
        EXPECT_EQ(m_Recorder.received[3]->getType(), GameActionSetStatusLine) << Name;
        EXPECT_EQ(static_cast<const TGameActionSetStatusLine&>(*m_Recorder.received[3]).getText(),
                  "player_trade_select_player_to_trade")
            << Name;
        selectTarget(std::make_shared<TObjectCreatureGameActionContext>(PartnerID));
        EXPECT_EQ(m_Recorder.received.size(), 5u) << Name;
    }
    EXPECT_TRUE(m_Harness.Sent.empty());
}

// The container window an offered object lies in counts from the trade the server opens with it
// until that trade ends; a request the server never grants, or one made during a trade, changes it not.
TEST_F(PlayerTradeActions, TheOpenTradeKnowsTheContainerWindowItsObjectLiesIn)
{
    QSignalSpy Changed(m_pStorage.get(), &TPlayerTradeStorage::offeredFromContainerChanged);
    m_Router.publishGameAction(tradeItemOfContainer(3));
    EXPECT_EQ(m_pStorage->offeredFromContainer(), std::nullopt) << "asked for, not yet granted";
    // Only the server's answer, setOwnOffer, adopts the container of the pending request.
    openTrade();
    EXPECT_EQ(m_pStorage->offeredFromContainer(), std::optional<std::uint8_t>(3));
    m_Router.publishGameAction(tradeItemOfContainer(5));
    EXPECT_EQ(m_pStorage->offeredFromContainer(), std::optional<std::uint8_t>(3))
        << "refused during the trade";
    m_pStorage->clearTrade();
    EXPECT_EQ(m_pStorage->offeredFromContainer(), std::nullopt);
    // Two changes: set to 3 when the trade opened, and reset by clearTrade. The refused request
    // from container 5 emitted nothing.
    EXPECT_EQ(Changed.count(), 2);

    // An object of the map after a request that was never granted.
    m_Router.publishGameAction(tradeItemOfContainer(4));
    // This map request replaces the pending container-4 request, so opening the trade leaves no
    // container and emits no change.
    m_Router.publishGameAction(tradeItem(PartnerID));
    openTrade();
    EXPECT_EQ(m_pStorage->offeredFromContainer(), std::nullopt);
    EXPECT_EQ(Changed.count(), 2);
}

} // namespace
