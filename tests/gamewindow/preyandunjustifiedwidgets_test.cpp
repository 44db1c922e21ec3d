// The prey slot display data, and the prey and unjustified points widgets on their real documents
// over storages filled by hand.
#include "gamewindow/preyrenderinfo.h"
#include "gamewindow/preywidgetcontroller.h"
#include "gamewindow/unjustifiedpointswidgetcontroller.h"

#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "creatures/unjustifiedpointsstorage.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/numbertexts.h"
#include "prey/preydata.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <memory>
#include <stdexcept>

namespace
{

using quelm::gamewindow::TPreyRenderInfo;
using quelm::prey::TPreyData;

// Constructing the render info without a slot throws std::invalid_argument, so every caller must
// hand it a live TPreyData.
TEST(PreyRenderInfo, RefusesAMissingSlot)
{
    EXPECT_THROW(TPreyRenderInfo(nullptr), std::invalid_argument);
}

// One slot is stepped through all five states, and the four flags are checked against a table.
// StateSelection counts as both inactive and selecting, while StateSelectionChangeMonster counts
// only as selecting.
TEST(PreyRenderInfo, TellsTheStatesApart)
{
    auto pSlot = std::make_shared<TPreyData>(1);
    TPreyRenderInfo Info(pSlot);
    QSignalSpy StateChanges(&Info, &TPreyRenderInfo::stateChanged);
    struct TStateRow
    {
        qint32 state;
        bool locked, inactive, active, selecting;
    };
    for (const TStateRow& Row :
         {TStateRow{TPreyData::StateLocked, true, false, false, false},
          TStateRow{TPreyData::StateInactive, false, true, false, false},
          TStateRow{TPreyData::StateActive, false, false, true, false},
          TStateRow{TPreyData::StateSelection, false, true, false, true},
          TStateRow{TPreyData::StateSelectionChangeMonster, false, false, false, true}})
    {
        pSlot->setState(Row.state);
        // Each state at a turn of its own, so that each is told.
        QCoreApplication::processEvents();
        EXPECT_EQ(Info.isLocked(), Row.locked) << Row.state;
        EXPECT_EQ(Info.isInactive(), Row.inactive) << Row.state;
        EXPECT_EQ(Info.isActive(), Row.active) << Row.state;
        EXPECT_EQ(Info.isSelecting(), Row.selecting) << Row.state;
    }
    // Five rows give exactly five stateChanged signals, one for each setState handled at its own
    // turn.
    EXPECT_EQ(StateChanges.size(), 5);
    // The id comes from the TPreyData constructor argument and is not touched by any change of
    // state.
    EXPECT_EQ(Info.preyId(), 1U);
}

// timeLeft is written as hours:minutes, and its progress is the seconds over 7200, capped at 1.
// For example, 60 s gives "00:01" and 60/7200, 9000 s gives "02:30" but progress 1.0, zero gives
// an empty text, and 59 s gives the translated under-a-minute phrase.
TEST(PreyRenderInfo, WritesTimesAsClockTexts)
{
    auto pSlot = std::make_shared<TPreyData>(0);
    TPreyRenderInfo Info(pSlot);
    struct TTimeRow
    {
        qint32 seconds;
        QString text;
        double progress;
    };
    for (const TTimeRow& Row :
         {TTimeRow{0, QString(), 0.0}, TTimeRow{59, qtTrId("time_less_than_one_minute"), 59 / 7200.0},
          TTimeRow{60, QStringLiteral("00:01"), 60 / 7200.0}, TTimeRow{7200, QStringLiteral("02:00"), 1.0},
          TTimeRow{9000, QStringLiteral("02:30"), 1.0}})
    {
        // The second argument stays 0 in every row, so only the seconds vary.
        pSlot->setTimeLeft(Row.seconds, 0);
        EXPECT_EQ(Info.timeLeft(), Row.text) << Row.seconds;
        EXPECT_DOUBLE_EQ(Info.timeLeftProgress(), Row.progress) << Row.seconds;
    }
    using quelm::gamewindow::joinLengthVariants;
    // 75 seconds reads as "01:15", and any wait above zero means the reroll is not free yet.
    pSlot->setTimeUntilFreeListReroll(75);
    EXPECT_EQ(Info.timeToFreeListReroll(), QStringLiteral("01:15"));
    EXPECT_FALSE(Info.hasFreeListReroll());
    // Under a minute, the text holds the long and short variants joined by joinLengthVariants, so
    // the view can pick whichever fits.
    pSlot->setTimeUntilFreeListReroll(1);
    EXPECT_EQ(Info.timeToFreeListReroll(), joinLengthVariants({qtTrId("time_less_than_one_minute"),
                                                               qtTrId("time_less_than_one_minute_short")}));
    // At zero the wait becomes the "is free" pair of texts, and hasFreeListReroll turns true.
    pSlot->setTimeUntilFreeListReroll(0);
    EXPECT_EQ(Info.timeToFreeListReroll(), joinLengthVariants({qtTrId("prey_list_reroll_is_free"),
                                                               qtTrId("prey_list_reroll_is_free_short")}));
    EXPECT_TRUE(Info.hasFreeListReroll());
}

TEST(PreyRenderInfo, ShowsTheBonusByItsType)
{
    auto pSlot = std::make_shared<TPreyData>(0);
    TPreyRenderInfo Info(pSlot);
    EXPECT_EQ(Info.bonusValueText(), QStringLiteral("+??%"));
    EXPECT_EQ(Info.bonusIcon(), QStringLiteral("/images/prey-bonus-none.png"));
    EXPECT_EQ(Info.preyDescription(), qtTrId("prey_bonus_description_name_none"));
    EXPECT_EQ(Info.bonusGradeText(), QString(10, QChar(0x2606)));

    // The brace fields are used here as type, value and grade. Type 2 gives the xp icon and text,
    // 25 gives "+25%", and grade 10 fills all ten stars (U+2605).
    pSlot->setBonus({2, 25, 10});
    EXPECT_EQ(Info.bonusValueText(), QStringLiteral("+25%"));
    EXPECT_EQ(Info.bonusIconSmall(), QStringLiteral("/images/prey-bonus-improved-xp-small.png"));
    EXPECT_EQ(Info.bonusTypeText(), qtTrId("prey_bonus_type_bonus_xp"));
    EXPECT_EQ(Info.bonusGradeText(), QString(10, QChar(0x2605)));

    // For type 9 the icons are empty and the type text is "none", yet the grade still renders.
    // Three filled stars plus seven empty ones keep the row at ten.
    pSlot->setBonus({9, 5, 3});
    EXPECT_TRUE(Info.bonusIcon().isEmpty());
    EXPECT_TRUE(Info.bonusIconSmall().isEmpty());
    EXPECT_EQ(Info.bonusTypeText(), qtTrId("prey_bonus_type_name_none"));
    EXPECT_EQ(Info.bonusGradeText(), QString(3, QChar(0x2605)) + QString(7, QChar(0x2606)));
}

// The render info mirrors the slot's monster list as child objects, and it must tolerate indices
// past the list's end.
TEST(PreyRenderInfo, FollowsTheMonsterListAndIgnoresAnIndexBeyondIt)
{
    auto pSlot = std::make_shared<TPreyData>(2);
    TPreyRenderInfo Info(pSlot);
    QSignalSpy ListChanges(&Info, &TPreyRenderInfo::listRerollDataChanged);
    pSlot->setMonsterList({{QStringLiteral("Rat"), nullptr}, {QStringLiteral("Wolf"), nullptr}});
    QCoreApplication::processEvents();
    ASSERT_EQ(Info.listRerollData().size(), 2);
    EXPECT_EQ(Info.listRerollData().at(1)->property("monsterName").toString(), QStringLiteral("Wolf"));
    // Emptied, then filled.
    EXPECT_EQ(ListChanges.size(), 2);
    // Index 5 is beyond the two-entry list; the call must leave the list as it is and raise no
    // warning, which the test checks only by carrying on.
    QMetaObject::invokeMethod(&Info, "onMonsterIconInListChanged", Q_ARG(quint8, 5));
    // The spy copies the action, also when no document environment has run before this test.
    qRegisterMetaType<std::shared_ptr<quelm::input::IGameAction>>();
    QSignalSpy Published(&Info, &TPreyRenderInfo::publishGameAction);
    // Index 1 publishes a select-from-list action, while index 300 is out of range and publishes
    // nothing. The unlock click publishes an open-store action, which is why exactly two actions
    // are expected.
    Info.confirmListRerollClicked(1);
    Info.confirmListRerollClicked(300);
    Info.unlockWithPermiumClicked();
    ASSERT_EQ(Published.size(), 2);
    EXPECT_EQ(Published.at(0).first().value<std::shared_ptr<quelm::input::IGameAction>>()->getType(),
              quelm::input::GameActionSelectPreyMonsterFromList);
    EXPECT_EQ(Published.at(1).first().value<std::shared_ptr<quelm::input::IGameAction>>()->getType(),
              quelm::input::GameActionOpenStoreWithServiceType);
    // Objects released with deleteLater during the test are destroyed here, before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test gets a real QML environment, a bare item standing in as the game window, and client
// options. The controllers are held so that the destructor can control the order of teardown.
class SmallSidebarWidgetsTest : public ::testing::Test
{
protected:
    SmallSidebarWidgetsTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        // The item is parented to the window's content item, which owns it; the fixture keeps only
        // a raw pointer.
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pOptions = m_Environment.makeClientOptions();
    }

    // The controllers are dropped first, their deferred deletions are flushed, and only then are
    // warnings checked. This way, any QML warning raised during the test or its teardown fails it,
    // while m_Environment, declared first, is still alive.
    ~SmallSidebarWidgetsTest() override
    {
        m_pPrey.reset();
        m_pUnjustified.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // A fixed 180 by 200 size gives the widget's layouts room, so that heights such as
    // contentHeight are stable.
    void placeItem(QQuickItem* pItem)
    {
        pItem->setParentItem(m_pGameWindow);
        pItem->setSize(QSizeF(180, 200));
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<quelm::gamewindow::TPreyWidgetController> m_pPrey;
    std::unique_ptr<quelm::gamewindow::TUnjustifiedPointsWidgetController> m_pUnjustified;
};

TEST_F(SmallSidebarWidgetsTest, PreyWidgetListsTheSlotsAndReplacesThemWithTheSession)
{
    m_pPrey = std::make_unique<quelm::gamewindow::TPreyWidgetController>(m_pOptions, m_pGameWindow,
                                                                         m_Environment.engine());
    QQuickItem* pItem = m_pPrey->widgetQuickItem();
    placeItem(pItem);
    EXPECT_EQ(pItem->property("widgetController").value<QObject*>(), m_pPrey.get());
    auto pStorage = std::make_shared<quelm::prey::TPreyStorage>();
    // Slot 0 is locked, slot 1 is active with an hour left, and slot 2 is never set, yet the list
    // still holds three entries.
    pStorage->setSlotLocked(0, 0);
    pStorage->setSlotActive(1, 0, 30, 4, {QStringLiteral("<i>Rat</i>"), nullptr});
    pStorage->setTimeLeft(1, 3600, 0);
    m_pPrey->setSessionParts(pStorage);
    ASSERT_EQ(m_pPrey->preyList().size(), 3);
    QObject* pList = pItem->findChild<QObject*>(QStringLiteral("preyList"));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->property("count").toInt(), 3);
    // The locked slot takes no room: two rows of 22 pixels and the footer.
    EXPECT_DOUBLE_EQ(pList->property("contentHeight").toDouble(), 2 * 22 + 5);

    QSignalSpy ListChanges(m_pPrey.get(), &quelm::gamewindow::TPreyWidgetController::preyListChanged);
    const QObject* pOldFirst = m_pPrey->preyList().front();
    // Handing over a new storage rebuilds the list with new objects, announced by two
    // preyListChanged signals, so the first entry's address differs.
    m_pPrey->setSessionParts(std::make_shared<quelm::prey::TPreyStorage>());
    ASSERT_EQ(ListChanges.size(), 2);
    EXPECT_NE(m_pPrey->preyList().front(), pOldFirst);

    // A click opens the prey dialog.
    QSignalSpy Published(m_pPrey.get(), &quelm::gamewindow::TPreyWidgetController::publishGameAction);
    // The request publishes the open-dialog action synchronously, once.
    m_pPrey->requestOpenPreyDialog();
    ASSERT_EQ(Published.size(), 1);
    EXPECT_EQ(Published.at(0).first().value<std::shared_ptr<quelm::input::IGameAction>>()->getType(),
              quelm::input::GameActionOpenPreyDialog);
}

// The row's tooltip fills the catalogue text's places in one go: a monster name that holds a
// placeholder keeps it and takes nothing meant for the time, the grade or the bonus.
TEST_F(SmallSidebarWidgetsTest, ThePreyRowsTooltipKeepsAPlaceholderInTheMonstersName)
{
    m_pPrey = std::make_unique<quelm::gamewindow::TPreyWidgetController>(m_pOptions, m_pGameWindow,
                                                                         m_Environment.engine());
    placeItem(m_pPrey->widgetQuickItem());
    auto pStorage = std::make_shared<quelm::prey::TPreyStorage>();
    // The monster name carries "%1" and "%4", the same markers that the catalogue text fills, to
    // catch a second pass of substitution.
    pStorage->setSlotActive(0, 0, 30, 4, {QStringLiteral("Rat %1 %4"), nullptr});
    pStorage->setTimeLeft(0, 5400, 0);
    m_pPrey->setSessionParts(pStorage);
    QQuickItem* pTooltip = nullptr;
    // The tooltip item exists only after QML has created it, so the test polls for it.
    ASSERT_TRUE(quelm::test::waitUntil(
        [&]
        {
            pTooltip = quelm::test::itemsNamed(m_pPrey->widgetQuickItem(), QStringLiteral("preySlotTooltip"))
                           .value(0);
            return pTooltip != nullptr;
        }));
    const auto* pSlot = static_cast<const TPreyRenderInfo*>(m_pPrey->preyList().front());
    const QString Text = pTooltip->property("text").toString();
    // The expected prefix is built from the slot's own getters, so the test checks only the
    // substitution, not the formats of time and grade.
    const QString Expected = QStringLiteral("Hunting Rat %1 %4 for ") + pSlot->timeLeft() +
                             QStringLiteral(".<br>Bonus grade ") + pSlot->bonusGradeText() +
                             QStringLiteral(", ") + pSlot->bonusTypeText() + QStringLiteral(".<br>");
    EXPECT_TRUE(Text.startsWith(Expected)) << Text.toStdString();
}

// Rerolls cost gold, and only the prey dialog asks before it sends one: the widget's slots, which
// share the dialog's slot objects, send and publish nothing of their own.
TEST_F(SmallSidebarWidgetsTest, ThePreyWidgetsSlotsSendNoRerollPastTheDialogsQuestion)
{
    // The replay supplies a session with a prey message handler to spy on.
    quelm::test::TEnteredWorldReplay Replay;
    m_pPrey = std::make_unique<quelm::gamewindow::TPreyWidgetController>(m_pOptions, m_pGameWindow,
                                                                         m_Environment.engine());
    placeItem(m_pPrey->widgetQuickItem());
    // Attaching the session shares the dialog's slot objects with the widget, which is why the
    // list is not empty.
    m_pPrey->setGameSession(Replay.session());
    ASSERT_FALSE(m_pPrey->preyList().isEmpty());
    QSignalSpy Sent(Replay.session()->getPreyProtocolMessageHandler().get(),
                    &quelm::prey::TPreyProtocolMessageHandler::sendPreyAction);
    QSignalSpy Published(m_pPrey.get(), &quelm::gamewindow::TPreyWidgetController::publishGameAction);
    // Every slot gets every gold-costing click, and none of them may reach sendPreyAction or
    // publishGameAction.
    for (QObject* pSlot : m_pPrey->preyList())
    {
        auto* pInfo = static_cast<TPreyRenderInfo*>(pSlot);
        pInfo->rerollPreyBonusClicked();
        pInfo->listRerollClicked();
        pInfo->confirmListRerollClicked(0);
        pInfo->unlockPermanentlyClicked();
    }
    EXPECT_EQ(Sent.size(), 0);
    EXPECT_EQ(Published.size(), 0);
    // The controller is a fixture member and outlives Replay, so it is detached before Replay is
    // destroyed at the end of this scope.
    m_pPrey->setGameSession(nullptr);
}

TEST_F(SmallSidebarWidgetsTest, UnjustifiedPointsFollowTheStorageAndThePlayersSkull)
{
    m_pUnjustified = std::make_unique<quelm::gamewindow::TUnjustifiedPointsWidgetController>(
        m_pGameWindow, m_Environment.engine());
    placeItem(m_pUnjustified->widgetQuickItem());
    auto pPoints = std::make_shared<quelm::creatures::TUnjustifiedPointsStorage>();
    auto pCreatures = std::make_shared<quelm::creatures::TCreatureStorage>();
    m_pUnjustified->setSessionParts(pPoints, pCreatures);
    // Without a known player, both skull image sources are empty.
    EXPECT_TRUE(m_pUnjustified->currentSkullSource().isEmpty());
    EXPECT_TRUE(m_pUnjustified->nextSkullSource().isEmpty());

    QSignalSpy Changes(m_pUnjustified.get(),
                       &quelm::gamewindow::TUnjustifiedPointsWidgetController::displayDataChanged);
    // 45 becomes a day progress of 0.45, and 150 is capped so that the week bar is full once.
    pPoints->setUnjustifiedPoints(45, 3, 150, 2, 0, 1, 2);
    EXPECT_FLOAT_EQ(m_pUnjustified->progressDay(), 0.45F);
    // A percentage beyond the bar fills it once.
    EXPECT_FLOAT_EQ(m_pUnjustified->progressWeek(), 1.0F);
    EXPECT_EQ(m_pUnjustified->fullKillsToNextSkullMonth(), 1U);
    EXPECT_EQ(m_pUnjustified->skullDuration(), 2U);

    // The player arrives after the widget: its skull is followed from then on.
    auto pPlayer = std::make_shared<quelm::creatures::TCreature>();
    pPlayer->setID(5);
    pCreatures->addCreature(pPlayer);
    pCreatures->setPlayerID(5);
    pCreatures->announcePlayer(pPlayer);
    // With skull 1, there is still no current image, but the next skull already shows image 3.
    pPlayer->setSkull(1);
    EXPECT_TRUE(m_pUnjustified->currentSkullSource().isEmpty());
    EXPECT_EQ(m_pUnjustified->nextSkullSource(), QStringLiteral("image://creaturestateflags-playerkiller/3"));
    const int Before = Changes.size();
    // Raising the skull to 4 moves the current image to 3 and the next one to 4.
    pPlayer->setSkull(4);
    // The change is counted only after pending events are handled, and it must arrive exactly
    // once.
    QCoreApplication::processEvents();
    EXPECT_EQ(Changes.size(), Before + 1);
    EXPECT_EQ(m_pUnjustified->currentSkullSource(),
              QStringLiteral("image://creaturestateflags-playerkiller/3"));
    EXPECT_EQ(m_pUnjustified->nextSkullSource(), QStringLiteral("image://creaturestateflags-playerkiller/4"));

    QQuickItem* pItem = m_pUnjustified->widgetQuickItem();
    // The day bar shows the 3 kills passed in setUnjustifiedPoints.
    EXPECT_EQ(
        pItem->findChild<QObject*>(QStringLiteral("dayProgressBar"))->property("killsToNextSkull").toInt(),
        3);
    EXPECT_EQ(
        pItem->findChild<QObject*>(QStringLiteral("currentSkull"))->property("skullImageSource").toString(),
        QStringLiteral("image://creaturestateflags-playerkiller/3"));
}

// In a sidebar of its usual width the line of open PvP situations shows its count whole.
TEST_F(SmallSidebarWidgetsTest, TheOpenPvpSituationsLineKeepsItsCountInView)
{
    m_pUnjustified = std::make_unique<quelm::gamewindow::TUnjustifiedPointsWidgetController>(
        m_pGameWindow, m_Environment.engine());
    QQuickItem* pItem = m_pUnjustified->widgetQuickItem();
    placeItem(pItem);
    // 176 pixels is the usual sidebar width, narrower than the 180 set by placeItem.
    pItem->setWidth(176);
    auto pPoints = std::make_shared<quelm::creatures::TUnjustifiedPointsStorage>();
    m_pUnjustified->setSessionParts(pPoints, std::make_shared<quelm::creatures::TCreatureStorage>());
    pPoints->setOpenPvpSituations(12);
    // Only a shown window lays out text, so the truncation check needs it.
    ASSERT_TRUE(m_Environment.showWindow(400, 300));
    auto* pLine = pItem->findChild<QQuickItem*>(QStringLiteral("openPvpSituationsText"));
    ASSERT_NE(pLine, nullptr);
    // The count reaches the text through bindings, so the test waits for it to end in "12".
    ASSERT_TRUE(
        quelm::test::waitUntil([pLine] { return pLine->property("text").toString().endsWith("12"); }));
    // One more turn lets the layout settle the text's width and elision before truncated is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pLine->property("truncated").toBool()) << pLine->width();
    // The line stays within the widget.
    EXPECT_LE(pLine->mapRectToItem(pItem, QRectF(QPointF(0, 0), pLine->size())).right(), pItem->width());
}

} // namespace
