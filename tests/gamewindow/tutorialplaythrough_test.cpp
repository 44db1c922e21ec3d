// The tutorial that comes with the client, played to its end the way a player plays it: clicks
// go through the click rules and the session's providers, the talk through the chat console's
// controller, all on the game client's router.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "chat/chatchannel.h"
#include "chat/chatchannelstorage.h"
#include "chat/chatmodemanager.h"
#include "chat/chattutorialmarker.h"
#include "creatures/battlelistgameactionprovider.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "gamewindow/chatcontroller.h"
#include "input/clickrule.h"
#include "input/containergameactionprovider.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "input/worldmapgameactionprovider.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "session/sessionservices.h"
#include "session/tutorialsessiondumpgamesession.h"
#include "sessiondump/sessiondumpplayer.h"
#include "support/recordinggameactionhandler.h"
#include "support/tutorialsession.h"
#include "tutorial/sessiondumphintcondition.h"
#include "tutorial/sessiondumphintsprocessor.h"
#include "worldmap/worldmapgeometry.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quelm::test
{
namespace
{

using game::TTutorialSessiondumpGameSession;
using testsupport::TRecordingGameActionHandler;

// What the player does in the window, reduced to the providers and click rules the windows use:
// the actions a click finds under the pointer, the one the click rule of the control scheme takes,
// published on the game client's router. From there on every handler is the session's own.
class TPlayersHand
{
public:
    TPlayersHand(const TTutorialSessiondumpGameSession& Session, game::TGameActionRouter& ClientRouter)
        : m_Session(Session), m_ClientRouter(ClientRouter)
    {
        input::registerBuiltInClickRuleTables(m_Rules);
    }

    // The map takes pixels of floor 0: a field of floor z lies z fields right and down of its twin.
    void clickMapField(const worldmap::TWorldMapCoordinate& Field, std::uint8_t Scheme,
                       Qt::MouseButton Button)
    {
        const QPoint point((Field.x + Field.z) * worldmap::FieldPixels + worldmap::FieldPixels / 2,
                           (Field.y + Field.z) * worldmap::FieldPixels + worldmap::FieldPixels / 2);
        click(input::ClickAreaWorldMap, Scheme, Button,
              m_Session.getWorldMapGameActionProvider()->gameActionsAt(point));
    }

    void clickBattleListRow(std::uint32_t CreatureId)
    {
        click(input::ClickAreaBattleList, input::ControlSchemeClassic, Qt::LeftButton,
              m_Session.getBattleListGameActionProvider()->gameActionsForBattleListCreature(CreatureId));
    }

    // A drag takes the move the slot offers; the drop names where it goes.
    void dragContainerSlotToInventory(container::TContainerID Container, quint32 Slot, qint32 InventorySlot)
    {
        const auto pMove =
            std::dynamic_pointer_cast<input::TGameActionMoveObject>(input::findGameActionByType(
                m_Session.getContainerGameActionProvider()->gameActionsForContainerSlot(Container, Slot),
                input::GameActionMoveObject));
        ASSERT_TRUE(pMove) << "the container slot offers no move";
        pMove->setDestinationLocationContext(
            std::make_shared<input::TLocationInventoryGameActionContext>(InventorySlot));
        m_ClientRouter.publishGameAction(pMove);
    }

private:
    void click(std::int32_t Area, std::uint8_t Scheme, Qt::MouseButton Button,
               const input::TGameActionList& Offered)
    {
        m_Rules.activateTable(Scheme);
        const auto pChosen = m_Rules.chooseClickGameAction(Area, Button, Qt::NoModifier, Offered);
        ASSERT_TRUE(pChosen) << "the click finds nothing to do";
        m_ClientRouter.publishGameAction(pChosen);
    }

    const TTutorialSessiondumpGameSession& m_Session;
    game::TGameActionRouter& m_ClientRouter;
    input::TGameActionRuleSet m_Rules;
};

// The field a tutorial marker stands on when it marks the map: a field, or a creature's field.
std::optional<worldmap::TWorldMapCoordinate>
markedMapField(const input::TGameActionAddGUITutorialMarker& Marker,
               const creatures::TCreatureStorage& Creatures)
{
    const auto& pLocation = Marker.getLocationContext();
    if (const auto pField = std::dynamic_pointer_cast<input::TLocationWorldMapCoordinateContext>(pLocation))
    {
        return pField->getCoordinate();
    }
    if (const auto pField =
            std::dynamic_pointer_cast<input::TLocationWorldMapCoordinateWithStackPositionContext>(pLocation))
    {
        return pField->getCoordinate();
    }
    const auto pCreature =
        std::dynamic_pointer_cast<input::TObjectCreatureGameActionContext>(Marker.getObjectContext());
    if (pLocation && pLocation->getType() == input::GameActionContextWorldMap && pCreature)
    {
        if (const auto pMarked = Creatures.getCreature(pCreature->getCreatureID()))
        {
            return pMarked->getPosition();
        }
    }
    return std::nullopt;
}

QRect fieldPixels(const worldmap::TWorldMapCoordinate& Field)
{
    return QRect(Field.x * worldmap::FieldPixels, Field.y * worldmap::FieldPixels, worldmap::FieldPixels,
                 worldmap::FieldPixels);
}

class TutorialPlaythroughTest : public ::testing::Test
{
protected:
    TutorialPlaythroughTest()
    {
        m_pChatItem =
            qmlcomponents::createQmlItem(QUrl(QStringLiteral("qrc:/qml/Chat.qml")), m_Environment.engine(),
                                         m_Environment.dialogParent(), nullptr);
        m_pChatItem->setSize(QSizeF(600, 200));
        m_pChatController = std::make_unique<gamewindow::TChatController>(
            3, m_Environment.dialogParent(), m_pChatItem, m_Environment.engine(), m_Services.clientOptions,
            std::make_shared<input::TGameActionRuleSet>(), m_Services.fileSystem, m_Services.clock,
            m_Services.urlTools, std::make_shared<chat::TChatModeManager>());
        // The console publishes on the game client's router and hears it, as the game client wires it.
        QObject::connect(m_pChatController.get(), &gamewindow::TChatController::publishGameAction,
                         [this](std::shared_ptr<input::IGameAction> pAction)
                         { m_ClientRouter.publishGameAction(std::move(pAction)); });
        m_ClientRouter.connectHandler(m_pChatController.get());
        m_ClientRouter.connectHandler(&m_ClientHandlers);
    }

    ~TutorialPlaythroughTest() override
    {
        m_pChatController->setGameSession(nullptr);
        m_pChatController.reset();
        delete m_pChatItem;
    }

    std::shared_ptr<TTutorialSessiondumpGameSession> makeTutorial(double TimeLapseFactor)
    {
        auto session = m_Services.make<TTutorialSessiondumpGameSession>();
        session->initialize(makeTutorialMetaInfo(TimeLapseFactor));
        QObject::connect(session.get(), &game::IGameSession::disconnected, [this] { ++m_Disconnected; });
        // The game client's router, linked as when the session is switched in.
        m_ClientRouter.linkRouter(*session->getGameActionRouter());
        m_pChatController->setGameSession(session);
        return session;
    }

    // The boxes of the hints a waiting step puts on the map, placed by the overlay's document on the
    // marked field as the overlay places them at scale 1, leave the speaker readable: none covers
    // its name and head, nor the line it says above them.
    void expectMapHintsClearOfTheSpeaker(const tutorial::TSessiondumpHintCondition& Condition,
                                         const creatures::TCreatureStorage& Creatures, std::uint32_t Speaker)
    {
        const auto pSpeaker = Creatures.getCreature(Speaker);
        ASSERT_TRUE(pSpeaker);
        const QRect field = fieldPixels(pSpeaker->getPosition());
        const QRect nameAndHead(field.left() - 4, field.top() - 18, field.width() + 8, 34);
        const QRect speech(field.center().x() - 80, nameAndHead.top() - 32, 160, 32);
        std::map<std::int32_t, QRect> markedFields;
        for (const auto& pAction : Condition.hintGameActions())
        {
            if (const auto pMarker =
                    std::dynamic_pointer_cast<input::TGameActionAddGUITutorialMarker>(pAction))
            {
                if (const auto marked = markedMapField(*pMarker, Creatures))
                {
                    markedFields[pMarker->getMarkerID()] = fieldPixels(*marked);
                }
                continue;
            }
            const auto pText = std::dynamic_pointer_cast<input::TGameActionAddHintAtTutorialMarker>(pAction);
            if (!pText || pText->getText().isEmpty() || markedFields.count(pText->getMarkerID()) == 0)
            {
                continue;
            }
            const QRect marker = markedFields.at(pText->getMarkerID());
            std::unique_ptr<QQuickItem> pHint(qmlcomponents::createQmlItem(
                QUrl(QStringLiteral("qrc:/qmlcomponents/TutorialOverlayTemplate.qml")),
                m_Environment.engine(), m_Environment.dialogParent(), nullptr));
            ASSERT_TRUE(pHint);
            pHint->setPosition(marker.topLeft());
            pHint->setSize(marker.size());
            pHint->setProperty("caption", qtTrId("tutorial_hint_caption"));
            pHint->setProperty("htmlText", pText->getText());
            pHint->setProperty("showBorder", pText->getShowBorder());
            pHint->setProperty("textAnchor", pText->getTextAnchor());
            const QQuickItem* pBox = pHint->findChild<QQuickItem*>(QStringLiteral("textHintRectangle"));
            ASSERT_TRUE(pBox);
            const QRect box =
                QRectF(marker.topLeft() + pBox->position(), QSizeF(pBox->width(), pBox->height()))
                    .toAlignedRect();
            EXPECT_FALSE(box.intersects(nameAndHead)) << pText->getText().toStdString() << " covers the name";
            EXPECT_FALSE(box.intersects(speech)) << pText->getText().toStdString() << " covers the speech";
        }
    }

    TQmlDocumentEnvironment m_Environment;
    TSessionServices m_Services;
    game::TGameActionRouter m_ClientRouter;
    TRecordingGameActionHandler m_ClientHandlers;
    QQuickItem* m_pChatItem = nullptr;
    std::unique_ptr<gamewindow::TChatController> m_pChatController;
    int m_Disconnected = 0;
};

// The recording and hints that come with the client: the replay stops at every hint, the player
// does what each waiting hint asks the way a player does it, and the tutorial reaches its end with
// every hint done. The talk is answered as the player gives it: a click on the keyword marked in
// the guide's line of the NPC channel, which the console's document hands to the chat controller.
// No box of a hint on the map hides the guide who speaks.
TEST_F(TutorialPlaythroughTest, TheTutorialOfTheResourcesPlaysToItsEnd)
{
    const auto session = makeTutorial(4.0);
    TPlayersHand hand(*session, m_ClientRouter);
    const std::uint32_t Guide = 268435458;
    const std::uint32_t PracticeTarget = 1073741825;
    struct TStep
    {
        const char* name;
        std::int32_t expectedType;
        std::function<void()> act;
    };
    // The steps of the script in their order, each as the player answers it.
    const std::vector<TStep> steps = {
        {"walk to the marked field", input::GameActionPlayerMovementIntent,
         [&] {
             hand.clickMapField({102, 100, 7}, input::ControlSchemeClassic, Qt::LeftButton);
         }},
        {"greet the guide", input::GameActionStartTalkingToNPC,
         [&]
         {
             const auto guide = session->getCreatureStorage()->getCreature(Guide);
             ASSERT_TRUE(guide);
             hand.clickMapField(guide->getPosition(), input::ControlSchemeLeftSmartClick, Qt::LeftButton);
         }},
        {"say the keyword", input::GameActionSendChatMessageToNpc,
         [&]
         {
             const auto npcChannel = session->getChatChannelStorage()->findChatChannel(
                 std::make_shared<chat::TNpcChatChannelIdentifier>());
             ASSERT_TRUE(npcChannel) << "the guide's lines are not in the NPC channel";
             const auto marker = npcChannel->tutorialMarker();
             ASSERT_TRUE(marker) << "no line of the guide holds the keyword in braces";
             // The player looks at the guide's lines (a click on their tab) and clicks the keyword.
             const auto tabs = m_pChatController->tabModel().identifiers();
             const auto npcTab =
                 std::find_if(tabs.begin(), tabs.end(),
                              [](const auto& pTab)
                              { return pTab->kind() == chat::TChatChannelIdentifierBase::NpcChatKind; });
             ASSERT_NE(npcTab, tabs.end()) << "the console shows no tab of the NPC channel";
             m_pChatController->tabModel().onMakeChannelWithRowIdCurrent(int(npcTab - tabs.begin()));
             m_pChatController->sendKeyword(marker->keyword);
         }},
        {"open the chest", input::GameActionOpenInNewWindow,
         [&] {
             hand.clickMapField({103, 101, 7}, input::ControlSchemeClassic, Qt::RightButton);
         }},
        {"drag the object into the inventory", input::GameActionMoveObject,
         [&] { hand.dragContainerSlotToInventory(0, 0, 9); }},
        {"attack the practice target", input::GameActionAttackCreature,
         [&] { hand.clickBattleListRow(PracticeTarget); }},
    };
    session->start();
    const auto processor = session->getSessiondumpHintsProcessor();
    ASSERT_TRUE(processor->currentHint());
    std::size_t answered = 0;
    int heldPasses = 0;
    for (int pass = 0; pass < 2000 && m_Disconnected == 0; ++pass)
    {
        stepFrame(*m_Services.clock, *session);
        const auto condition =
            std::dynamic_pointer_cast<tutorial::TSessiondumpHintCondition>(processor->currentHint());
        if (condition && condition->state() == tutorial::TSessiondumpHintCondition::WaitingForPlayer)
        {
            // The replay waits however long the player takes.
            if (++heldPasses == 1)
            {
                expectMapHintsClearOfTheSpeaker(*condition, *session->getCreatureStorage(), Guide);
            }
            if (heldPasses % 5 == 0)
            {
                EXPECT_FALSE(session->getSessiondumpPlayer()->isPlaying());
                ASSERT_LT(answered, steps.size()) << "more hints wait than the script has steps";
                ASSERT_EQ(condition->expectedGameAction()->getType(), steps[answered].expectedType)
                    << "the tutorial waits for something else where \"" << steps[answered].name
                    << "\" comes: \"" << (answered > 0 ? steps[answered - 1].name : "")
                    << "\" did not reach it";
                steps[answered].act();
                if (HasFatalFailure())
                {
                    break;
                }
                // The player acts once; a route that loses the action leaves the hint waiting.
                ++answered;
                heldPasses = 0;
            }
        }
    }
    EXPECT_EQ(m_Disconnected, 1);
    EXPECT_FALSE(processor->currentHint());
    EXPECT_EQ(answered, steps.size());
    EXPECT_EQ(tutorialModeChanges(m_ClientHandlers), (std::vector<int>{1, 0}));
    ASSERT_TRUE(session->getCreatureStorage()->getPlayerCreature());
    EXPECT_EQ(session->getCreatureStorage()->getPlayerCreature()->getDisplayName(),
              QStringLiteral("Test Knight"));
}

} // namespace
} // namespace quelm::test
