// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// Opening, closing and restoring the optional sidebar widgets, with stand-in kinds on the real
// widget frame, the layout's round trip through clientoptions.json, and the real kinds in a column
// that changes its height beside trades and containers the server opens and closes.
#include "gamewindow/sidebarwidgetsmanager.h"

#include "assetgenerator/generatedassets.h"
#include "container/containerprotocolmessagehandler.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "support/servermessagescenarios.h"

#include "columnwindow.h"
#include "config/clientoptions.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "gamewindow/sidebarwidgetkinds.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "settledcolumns.h"
#include "support/logcollector.h"
#include "support/testhelpers.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/playertradeprotocolmessagehandler.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace
{

using quelm::config::ESidebarWidget;
using quelm::gamewindow::EWidgetType;
using quelm::gamewindow::TSidebarManager;
using quelm::gamewindow::TSidebarWidgetControllerBase;
using quelm::gamewindow::TSidebarWidgetKind;
using quelm::gamewindow::TSidebarWidgetsManager;
using TLayout = std::vector<std::vector<ESidebarWidget>>;

class SidebarWidgetsManagerTest : public ::testing::Test
{
protected:
    SidebarWidgetsManagerTest()
    {
        const quelm::test::TColumnWindow Window = quelm::test::makeColumnWindow(m_Environment);
        m_pGameWindow = Window.pGameWindow;
        m_pContainer = Window.pColumns;
        m_pOptions = m_Environment.makeClientOptions();
        start();
    }

    ~SidebarWidgetsManagerTest() override
    {
        m_pWidgetsManager.reset();
        m_pSidebarManager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The content heights the options give Skills, Battle List and VIP.
    void setContentHeights(int Skills, int BattleList, int Vip)
    {
        quelm::test::setWidgetContentHeights(*m_pOptions, Skills, BattleList, Vip);
    }

    // A manager as the game client makes it, with the published toggles routed back to it, in a game
    // session. The columns are laid out at `ColumnHeight`, those opened later too; 0 leaves them
    // without a height. By default a column has room for the three stand-in widgets as they open
    // (419 pixels each).
    void start(int ColumnHeight = 1300)
    {
        m_pWidgetsManager.reset();
        m_pSidebarManager = std::make_shared<TSidebarManager>(m_Environment.engine(), m_pContainer,
                                                              static_cast<QQuickItem*>(nullptr));
        m_ColumnHeight = ColumnHeight;
        layOutColumns(ColumnHeight);
        QObject::connect(m_pSidebarManager.get(), &TSidebarManager::numberOfSidebarsChanged,
                         m_pSidebarManager.get(), [this] { layOutColumns(m_ColumnHeight); });
        m_pWidgetsManager = std::make_unique<TSidebarWidgetsManager>(m_pSidebarManager, nullptr, m_pOptions,
                                                                     nullptr, m_pGameWindow);
        for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::BattleList, EWidgetType::Vip})
        {
            TSidebarWidgetKind Kind;
            Kind.create = [this](const TSidebarWidgetKind::TContext& Context)
            {
                auto pWidget = std::make_unique<TSidebarWidgetControllerBase>(
                    QUrl(QStringLiteral("qrc:/qml/sessiondumplist.qml")), Context.pGameWindowQuickItem,
                    Context.pEngine);
                pWidget->widgetQuickItem()->setProperty("widgetController",
                                                        QVariant::fromValue<QObject*>(pWidget.get()));
                if (m_MinContentHeight > 0)
                {
                    pWidget->setMinContentHeight(m_MinContentHeight);
                }
                return pWidget;
            };
            m_pWidgetsManager->setWidgetKind(Type, Kind);
        }
        if (m_GamesKinds)
        {
            m_pWidgetsManager->setWidgetKind(EWidgetType::BattleList,
                                             quelm::gamewindow::battleListWidgetKind());
            m_pWidgetsManager->setWidgetKind(EWidgetType::Vip, quelm::gamewindow::vipWidgetKind());
            m_pWidgetsManager->setWidgetKind(EWidgetType::Skills, quelm::gamewindow::skillsWidgetKind());
            m_pWidgetsManager->setWidgetKind(EWidgetType::Prey, quelm::gamewindow::preyWidgetKind());
            m_pWidgetsManager->setWidgetKind(EWidgetType::UnjustifiedPoints,
                                             quelm::gamewindow::unjustifiedPointsWidgetKind());
        }
        QObject::connect(m_pWidgetsManager.get(), &TSidebarWidgetsManager::publishGameAction,
                         m_pWidgetsManager.get(), &TSidebarWidgetsManager::handleGameAction);
        m_pWidgetsManager->setGameSession(m_Replay.session());
    }

    // As the game window lays the columns out.
    void layOutColumns(int Height)
    {
        m_ColumnHeight = Height;
        for (const auto& pSidebar : m_pSidebarManager->sidebars())
        {
            pSidebar->sidebarItem()->setSize(QSizeF(176, Height));
        }
    }

    // The restored widgets open one at a time, each once its column has laid out the one before:
    // waits until the layout is the expected one, and until the columns are at rest, for any that
    // should not come. A loaded machine may be slow to draw a frame: only what never comes fails.
    void settleUntilLayoutIs(const TLayout& Expected)
    {
        EXPECT_TRUE(quelm::test::waitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                m_Environment.waitForFrames(1, 1000);
                return layout() == Expected;
            },
            60000));
        EXPECT_TRUE(quelm::test::waitUntilColumnsAreAtRest(*m_pSidebarManager, m_Environment.window()));
    }

    void toggle(EWidgetType Type, quelm::gamewindow::TSidebarID Sidebar)
    {
        m_pWidgetsManager->handleGameAction(
            std::make_shared<quelm::input::TGameActionToggleWidget>(static_cast<int>(Type), Sidebar));
    }

    // Where the open widgets are: per sidebar, the widget types by their number in the sidebar.
    TLayout layout() const
    {
        TLayout result(m_pSidebarManager->sidebars().size());
        std::vector<std::vector<std::pair<int, ESidebarWidget>>> numbered(result.size());
        for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::BattleList, EWidgetType::Vip,
                                       EWidgetType::UnjustifiedPoints, EWidgetType::Prey})
        {
            if (TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type))
            {
                numbered.at(pWidget->parentSidebarId()).emplace_back(pWidget->identifier(), Type);
            }
        }
        for (std::size_t sidebar = 0; sidebar < numbered.size(); ++sidebar)
        {
            std::sort(numbered[sidebar].begin(), numbered[sidebar].end());
            for (const auto& Entry : numbered[sidebar])
            {
                result[sidebar].push_back(Entry.second);
            }
        }
        return result;
    }

    void saveLayout(const TLayout& Layout)
    {
        quelm::config::TSidebarWidgetsManagerOptions Options;
        Options.openWidgetsOrderPerSidebar = Layout;
        m_pOptions->setSidebarWidgetsManagerOptions(Options);
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    quelm::test::TEnteredWorldReplay m_Replay;
    QQuickItem* m_pGameWindow = nullptr;
    QQuickItem* m_pContainer = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::unique_ptr<TSidebarWidgetsManager> m_pWidgetsManager;
    int m_ColumnHeight = 0;
    // Above 0: the widgets cannot shrink below the content height they open with.
    int m_MinContentHeight = 0;
    // The game's own kinds instead of the stand-ins.
    bool m_GamesKinds = false;
};

TEST_F(SidebarWidgetsManagerTest, ToggleOpensThenClosesAndKeepsTheExpandedHeight)
{
    QSignalSpy Visible(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetVisible);
    QSignalSpy Hidden(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden);
    toggle(EWidgetType::Skills, quelm::gamewindow::AnySidebar);
    TSidebarWidgetControllerBase* pSkills = m_pWidgetsManager->openWidget(EWidgetType::Skills);
    ASSERT_NE(pSkills, nullptr);
    EXPECT_EQ(pSkills->parentSidebarId(), 0);
    ASSERT_EQ(Visible.count(), 1);
    EXPECT_EQ(Visible.at(0).at(0).value<EWidgetType>(), EWidgetType::Skills);

    pSkills->widgetQuickItem()->setProperty("widgetHeight", 140);
    toggle(EWidgetType::Skills, quelm::gamewindow::AnySidebar);
    EXPECT_EQ(m_pWidgetsManager->openWidget(EWidgetType::Skills), nullptr);
    EXPECT_EQ(m_pOptions->skillsWidgetOptions().contentHeight, 140 - 19);
    ASSERT_EQ(Hidden.count(), 1);

    toggle(EWidgetType::Skills, quelm::gamewindow::AnySidebar);
    pSkills = m_pWidgetsManager->openWidget(EWidgetType::Skills);
    ASSERT_NE(pSkills, nullptr);
    EXPECT_EQ(pSkills->widgetQuickItem()->property("initialContentHeight").toInt(), 121)
        << "a widget opens with the height it had when it closed";
}

TEST_F(SidebarWidgetsManagerTest, AClosedSignalClosesOnlyTheWidgetThatSentItAndOnlyOnce)
{
    QSignalSpy Hidden(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden);
    toggle(EWidgetType::Vip, 0);
    TSidebarWidgetControllerBase* pOld = m_pWidgetsManager->openWidget(EWidgetType::Vip);
    ASSERT_NE(pOld, nullptr);
    // The frame's close button and the sidebar's closing together.
    emit pOld->widgetClosed();
    emit pOld->widgetClosed();
    EXPECT_NE(m_pWidgetsManager->openWidget(EWidgetType::Vip), nullptr)
        << "deleted later, not in its own signal";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pWidgetsManager->openWidget(EWidgetType::Vip), nullptr);
    EXPECT_EQ(Hidden.count(), 1);

    toggle(EWidgetType::Vip, 0);
    TSidebarWidgetControllerBase* pNew = m_pWidgetsManager->openWidget(EWidgetType::Vip);
    emit pNew->widgetClosed();
    toggle(EWidgetType::Vip, 0);
    toggle(EWidgetType::Vip, 0);
    QCoreApplication::processEvents();
    EXPECT_NE(m_pWidgetsManager->openWidget(EWidgetType::Vip), nullptr)
        << "a close of a widget that has been replaced leaves its successor open";
}

TEST_F(SidebarWidgetsManagerTest, RestoringOpensAsManySidebarsAsSavedWhenTheWindowIsWideEnough)
{
    const struct
    {
        const char* name;
        int windowWidth;
        int sidebarsBefore;
        TLayout saved;
        TLayout expected;
    } Cases[] = {
        {"narrow window",
         500,
         1,
         {{ESidebarWidget::BattleList, ESidebarWidget::Skills}, {ESidebarWidget::Vip}},
         {{ESidebarWidget::BattleList, ESidebarWidget::Skills, ESidebarWidget::Vip}}},
        {"wide window",
         600,
         1,
         {{ESidebarWidget::BattleList, ESidebarWidget::Skills}, {ESidebarWidget::Vip}},
         {{ESidebarWidget::BattleList, ESidebarWidget::Skills}, {ESidebarWidget::Vip}}},
        {"one sidebar too many", 300, 3, {{ESidebarWidget::Vip}, {}}, {{ESidebarWidget::Vip}, {}}},
        {"empty layout", 1000, 2, {}, {{}}},
        {"a widget named twice",
         1000,
         1,
         {{ESidebarWidget::Vip, ESidebarWidget::Skills}, {ESidebarWidget::Vip}},
         {{ESidebarWidget::Vip, ESidebarWidget::Skills}, {}}},
    };
    for (const auto& Case : Cases)
    {
        start();
        m_pGameWindow->setWidth(Case.windowWidth);
        while (static_cast<int>(m_pSidebarManager->sidebars().size()) < Case.sidebarsBefore)
        {
            m_pSidebarManager->openAdditionalSidebar();
        }
        saveLayout(Case.saved);
        quelm::test::TLogCollector Log;
        m_pWidgetsManager->restoreRecentlyOpenedWidgets();
        settleUntilLayoutIs(Case.expected);
        EXPECT_EQ(layout(), Case.expected) << Case.name;
        EXPECT_EQ(Log.hasMessageWith({"more than once"}), std::string(Case.name) == "a widget named twice")
            << Case.name;
    }
}

TEST_F(SidebarWidgetsManagerTest, TheSavedLayoutHasOneListPerSidebarInTheWidgetsOrder)
{
    m_pSidebarManager->openAdditionalSidebar();
    m_pSidebarManager->openAdditionalSidebar();
    toggle(EWidgetType::Vip, 2);
    toggle(EWidgetType::Skills, 2);
    toggle(EWidgetType::BattleList, 2);
    // The player drags the battle list to the top of its sidebar.
    m_pWidgetsManager->openWidget(EWidgetType::BattleList)->widgetQuickItem()->setProperty("identifier", 0);
    m_pWidgetsManager->openWidget(EWidgetType::Vip)->widgetQuickItem()->setProperty("identifier", 3);
    m_pWidgetsManager->saveOpenWidgets();
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              (TLayout{{}, {}, {ESidebarWidget::Skills, ESidebarWidget::Vip}}))
        << "a widget numbered 0 is not kept";
}

// A restore may find less room than the layout needs (the panels above still grow as the world
// feeds them), and a lower window or a newcomer takes room from widgets the player opened: what the
// column closes was never the player's choice, so the saved layout and the widget's saved height
// stay until the player opens or closes that widget himself.
TEST_F(SidebarWidgetsManagerTest, AWidgetTheColumnClosesForRoomStaysInTheLayoutUntilThePlayerClosesIt)
{
    enum class EClose
    {
        ForRoom,
        ByThePlayer,
        ForRoomThenReopenedAndClosedByThePlayer
    };
    const struct
    {
        const char* name;
        bool restored;
        EClose close;
        TLayout saved;
        int skillsContentHeight;
    } Cases[] = {
        {"restored, closed for room",
         true,
         EClose::ForRoom,
         {{ESidebarWidget::BattleList, ESidebarWidget::Vip, ESidebarWidget::Skills}},
         150},
        {"restored, closed by the player",
         true,
         EClose::ByThePlayer,
         {{ESidebarWidget::BattleList, ESidebarWidget::Vip}},
         80 - 19},
        {"opened by the player, closed for room",
         false,
         EClose::ForRoom,
         {{ESidebarWidget::BattleList, ESidebarWidget::Vip, ESidebarWidget::Skills}},
         150},
        {"restored, closed for room, then the player's own",
         true,
         EClose::ForRoomThenReopenedAndClosedByThePlayer,
         {{ESidebarWidget::BattleList, ESidebarWidget::Vip}},
         80 - 19},
    };
    for (const auto& Case : Cases)
    {
        start();
        auto skillsOptions = m_pOptions->skillsWidgetOptions();
        skillsOptions.contentHeight = 150;
        m_pOptions->setSkillsWidgetOptions(skillsOptions);
        if (Case.restored)
        {
            saveLayout({{ESidebarWidget::BattleList, ESidebarWidget::Skills, ESidebarWidget::Vip}});
            m_pWidgetsManager->restoreRecentlyOpenedWidgets();
        }
        else
        {
            saveLayout({});
            m_pWidgetsManager->restoreRecentlyOpenedWidgets();
            toggle(EWidgetType::BattleList, 0);
            toggle(EWidgetType::Skills, 0);
            toggle(EWidgetType::Vip, 0);
        }
        settleUntilLayoutIs({{ESidebarWidget::BattleList, ESidebarWidget::Skills, ESidebarWidget::Vip}});
        // From here on the column neither closes nor takes back widgets by itself, as while the
        // application window changes its size.
        m_pSidebarManager->setTriggerCheckBoundsEnabled(false);
        const auto closeSkills = [this](bool ForRoom)
        {
            TSidebarWidgetControllerBase* pSkills = m_pWidgetsManager->openWidget(EWidgetType::Skills);
            ASSERT_NE(pSkills, nullptr);
            // Shrunk by the column, or by the player, before it closes.
            QQuickItem* pItem = pSkills->widgetQuickItem();
            if (ForRoom)
            {
                QMetaObject::invokeMethod(pItem, "tryShrinkForRoom",
                                          Q_ARG(QVariant, pItem->property("widgetHeight").toInt() - 80));
                pSkills->onRequestCloseToMakeRoom();
            }
            else
            {
                pItem->setProperty("widgetHeight", 80);
                pSkills->onCloseClicked();
            }
            QCoreApplication::processEvents();
            ASSERT_EQ(m_pWidgetsManager->openWidget(EWidgetType::Skills), nullptr);
        };
        closeSkills(Case.close != EClose::ByThePlayer);
        if (Case.close == EClose::ForRoomThenReopenedAndClosedByThePlayer)
        {
            toggle(EWidgetType::Skills, 0);
            closeSkills(false);
        }
        m_pWidgetsManager->saveOpenWidgets();
        EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar, Case.saved)
            << Case.name;
        EXPECT_EQ(m_pOptions->skillsWidgetOptions().contentHeight, Case.skillsContentHeight) << Case.name;
    }
}

// Battle list and VIP fill most of a column; the skills the player opens close the VIP for room,
// and he drags the skills above the battle list. What he saw, skills and battle list, is what the
// next start shows, at their heights, whether the column is laid out before or after the restore;
// the VIP comes back below them only once the column has room for it.
TEST_F(SidebarWidgetsManagerTest, ARestartShowsTheWidgetsShownAtExitAndThoseClosedForRoomOnlyWhereThereIsRoom)
{
    using E = ESidebarWidget;
    constexpr int ContentHeight = 150;
    constexpr int WidgetHeight = ContentHeight + 19;
    m_MinContentHeight = ContentHeight;
    setContentHeights(ContentHeight, ContentHeight, ContentHeight);
    // Room for two of them.
    constexpr int ColumnHeight = 2 * WidgetHeight + 60;
    start(ColumnHeight);
    saveLayout({});
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    toggle(EWidgetType::BattleList, 0);
    toggle(EWidgetType::Vip, 0);
    settleUntilLayoutIs({{E::BattleList, E::Vip}});
    toggle(EWidgetType::Skills, 0);
    settleUntilLayoutIs({{E::BattleList, E::Skills}});
    ASSERT_EQ(layout(), (TLayout{{E::BattleList, E::Skills}}));
    // The drag swaps the two places.
    QQuickItem* pSkillsItem = m_pWidgetsManager->openWidget(EWidgetType::Skills)->widgetQuickItem();
    QQuickItem* pBattleListItem = m_pWidgetsManager->openWidget(EWidgetType::BattleList)->widgetQuickItem();
    const QVariant SkillsPlace = pSkillsItem->property("identifier");
    pSkillsItem->setProperty("identifier", pBattleListItem->property("identifier"));
    pBattleListItem->setProperty("identifier", SkillsPlace);
    settleUntilLayoutIs({{E::Skills, E::BattleList}});

    // Leave Game, Exit, and the next start reads the file.
    m_pWidgetsManager->saveOpenWidgets();
    m_pWidgetsManager.reset();
    m_pOptions->saveToJsonFile();
    m_pOptions->setSidebarWidgetsManagerOptions({});
    m_pOptions->loadFromJsonFile();
    ASSERT_FALSE(m_pOptions->loadingFailed()) << m_pOptions->loadErrorMessage().toStdString();
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              (TLayout{{E::Skills, E::BattleList, E::Vip}}));
    // The session restores the layout before the game window shows the column.
    start(0);
    QSignalSpy Visible(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetVisible);
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs({{}});
    layOutColumns(ColumnHeight);
    const TLayout Shown{{E::Skills, E::BattleList}};
    settleUntilLayoutIs(Shown);
    const auto expectShownAtTheirHeights = [&](const char* pStep)
    {
        EXPECT_EQ(layout(), Shown) << pStep;
        for (const EWidgetType Type : {EWidgetType::Skills, EWidgetType::BattleList})
        {
            const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
            ASSERT_NE(pWidget, nullptr) << pStep;
            EXPECT_EQ(pWidget->widgetQuickItem()->property("widgetHeight").toInt(), WidgetHeight) << pStep;
        }
        for (const QList<QVariant>& Signal : Visible)
        {
            EXPECT_NE(Signal.at(0).value<EWidgetType>(), EWidgetType::Vip) << pStep;
        }
        m_pWidgetsManager->saveOpenWidgets();
        EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
                  (TLayout{{E::Skills, E::BattleList, E::Vip}}))
            << pStep;
    };
    expectShownAtTheirHeights("restart");

    // The tutorial hands over to the game: the layout is restored into the laid-out column.
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs(Shown);
    expectShownAtTheirHeights("hand-over");

    layOutColumns(ColumnHeight + WidgetHeight);
    settleUntilLayoutIs({{E::Skills, E::BattleList, E::Vip}});
    EXPECT_EQ(layout(), (TLayout{{E::Skills, E::BattleList, E::Vip}}));
}

TEST_F(SidebarWidgetsManagerTest, TheLayoutComesBackFromClientOptionsJson)
{
    m_pSidebarManager->openAdditionalSidebar();
    toggle(EWidgetType::BattleList, 0);
    toggle(EWidgetType::Vip, 1);
    toggle(EWidgetType::Skills, 1);
    m_pWidgetsManager->openWidget(EWidgetType::Vip)->widgetQuickItem()->setProperty("widgetHeight", 90);
    const TLayout Before = layout();
    // The end of the client: the managers save, the options are written.
    m_pWidgetsManager->saveOpenWidgets();
    m_pWidgetsManager.reset();
    m_pOptions->saveToJsonFile();
    EXPECT_EQ(m_pOptions->vipWidgetOptions().contentHeight, 71);

    m_pOptions->setSidebarWidgetsManagerOptions({});
    m_pOptions->loadFromJsonFile();
    ASSERT_FALSE(m_pOptions->loadingFailed()) << m_pOptions->loadErrorMessage().toStdString();
    start();
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs(Before);
    EXPECT_EQ(layout(), Before);
    EXPECT_EQ(
        m_pWidgetsManager->openWidget(EWidgetType::Vip)->widgetQuickItem()->property("initialContentHeight"),
        71);
}

TEST_F(SidebarWidgetsManagerTest, AFileWithUnknownOrRepeatedWidgetsRestoresWhatItCanAndSaysSo)
{
    m_pOptions->saveToJsonFile();
    QFile File(m_Environment.clientOptionsPath());
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QJsonObject Document = QJsonDocument::fromJson(File.readAll()).object();
    File.close();
    Document.insert(QStringLiteral("sidebarWidgetsMangerOptions"),
                    QJsonObject{{QStringLiteral("openWidgetsOrderPerSidebar"),
                                 QJsonArray{QJsonArray{QStringLiteral("vip"), QStringLiteral("compass")},
                                            QJsonArray{QStringLiteral("vip"), QStringLiteral("skills")},
                                            QJsonArray{QStringLiteral("battleList")}}}});
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(QJsonDocument(Document).toJson());
    File.close();

    quelm::test::TLogCollector Log;
    m_pOptions->loadFromJsonFile();
    ASSERT_FALSE(m_pOptions->loadingFailed());
    m_pGameWindow->setWidth(400);
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    // The window has no room for three sidebars: everything lands in the one there is.
    const TLayout Expected{{ESidebarWidget::Vip, ESidebarWidget::Skills, ESidebarWidget::BattleList}};
    settleUntilLayoutIs(Expected);
    EXPECT_EQ(layout(), Expected);
    EXPECT_TRUE(Log.hasMessageWith({"unknown widgets", "compass"}));
    EXPECT_TRUE(Log.hasMessageWith({"more than once"}));
}

// A logout closes the widgets shown, and the room that frees is no place for the widgets still
// waiting for room: nothing opens without a session, the waiting ones stay in the saved layout, and
// the next login shows what the last one did.
TEST_F(SidebarWidgetsManagerTest, AfterALogoutNoWaitingWidgetOpensAndTheNextLoginRestoresTheLayout)
{
    using E = ESidebarWidget;
    constexpr int ContentHeight = 150;
    constexpr int WidgetHeight = ContentHeight + 19;
    m_MinContentHeight = ContentHeight;
    setContentHeights(ContentHeight, ContentHeight, ContentHeight);
    // Room for the first of the three.
    start(WidgetHeight + 60);
    const TLayout Saved{{E::Skills, E::BattleList, E::Vip}};
    saveLayout(Saved);
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs({{E::Skills}});
    ASSERT_EQ(layout(), (TLayout{{E::Skills}}));

    QSignalSpy Visible(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetVisible);
    QSignalSpy Hidden(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden);
    m_pWidgetsManager->setGameSession(nullptr);
    settleUntilLayoutIs({{}});
    EXPECT_EQ(layout(), (TLayout{{}}));
    EXPECT_EQ(Visible.count(), 0) << "a widget opened without a session";
    EXPECT_GE(Hidden.count(), 1);
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar, Saved);

    m_pWidgetsManager->setGameSession(m_Replay.session());
    settleUntilLayoutIs({{E::Skills}});
    EXPECT_EQ(layout(), (TLayout{{E::Skills}}));
    layOutColumns(3 * WidgetHeight);
    settleUntilLayoutIs(Saved);
    EXPECT_EQ(layout(), Saved);
}

// The game's battle list and VIP list fill the column of an 800 x 600 window; skills and prey wait
// for room. The window grows to 1280 x 860, which brings them, and back, twice: each time the column
// shows the battle list and the VIP list at the heights they had, with the room below them as it was,
// and the options keep the heights the player set, not ones the column forced.
TEST_F(SidebarWidgetsManagerTest, AColumnThatGrowsAndShrinksAgainShowsWhatItShowedAndKeepsThePlayersHeights)
{
    using E = ESidebarWidget;
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    setContentHeights(100, 116, 80);
    // Below the battle list and the VIP list, less room than any widget needs at its smallest.
    constexpr int LowColumn = (116 + 19) + (80 + 19) + 40;
    // What 260 pixels more of window give the column.
    constexpr int TallColumn = LowColumn + 260;
    start(LowColumn);
    m_pWidgetsManager->setWidgetKind(EWidgetType::BattleList, quelm::gamewindow::battleListWidgetKind());
    m_pWidgetsManager->setWidgetKind(EWidgetType::Vip, quelm::gamewindow::vipWidgetKind());
    m_pWidgetsManager->setWidgetKind(EWidgetType::Skills, quelm::gamewindow::skillsWidgetKind());
    m_pWidgetsManager->setWidgetKind(EWidgetType::Prey, quelm::gamewindow::preyWidgetKind());
    saveLayout({{E::BattleList, E::Vip, E::Skills, E::Prey}});
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    const TLayout Low{{E::BattleList, E::Vip}};
    settleUntilLayoutIs(Low);
    const auto heightOf = [this](EWidgetType Type)
    {
        const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
        return pWidget != nullptr ? pWidget->widgetQuickItem()->property("widgetHeight").toInt() : 0;
    };
    const auto freeRoom = [this] { return m_pSidebarManager->sidebars().front()->remainingHeight(); };
    ASSERT_EQ(layout(), Low);
    ASSERT_EQ(heightOf(EWidgetType::BattleList), 116 + 19);
    ASSERT_EQ(heightOf(EWidgetType::Vip), 80 + 19);
    ASSERT_EQ(freeRoom(), 40);
    std::optional<std::pair<int, int>> tallHeights;
    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        layOutColumns(TallColumn);
        settleUntilLayoutIs({{E::BattleList, E::Vip, E::Skills, E::Prey}});
        EXPECT_EQ(layout(), (TLayout{{E::BattleList, E::Vip, E::Skills, E::Prey}}));
        EXPECT_EQ(heightOf(EWidgetType::BattleList), 116 + 19);
        EXPECT_EQ(heightOf(EWidgetType::Vip), 80 + 19);
        const std::pair Tall{heightOf(EWidgetType::Skills), heightOf(EWidgetType::Prey)};
        EXPECT_EQ(tallHeights.value_or(Tall), Tall) << "skills and prey as they came the first time";
        tallHeights = Tall;

        layOutColumns(LowColumn);
        settleUntilLayoutIs(Low);
        EXPECT_EQ(layout(), Low);
        EXPECT_EQ(heightOf(EWidgetType::BattleList), 116 + 19);
        EXPECT_EQ(heightOf(EWidgetType::Vip), 80 + 19);
        EXPECT_EQ(freeRoom(), 40) << "a gap below the widgets";
    }

    // Leave Game: the widgets shown save their heights.
    m_pWidgetsManager->setGameSession(nullptr);
    EXPECT_EQ(m_pOptions->battleListWidgetOptions().contentHeight, 116);
    EXPECT_EQ(m_pOptions->vipWidgetOptions().contentHeight, 80);
    EXPECT_EQ(m_pOptions->skillsWidgetOptions().contentHeight, 100);
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              (TLayout{{E::BattleList, E::Vip, E::Skills, E::Prey}}));
}

} // namespace

// Below the battle list and the VIP list is room for the skills (57 pixels at their smallest) but
// not for the unjustified points (74) before them: neither comes, until the room is there for the
// unjustified points, which then come first.
TEST_F(SidebarWidgetsManagerTest, AWaitingWidgetNeverOvertakesOneBeforeIt)
{
    using E = ESidebarWidget;
    m_GamesKinds = true;
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    setContentHeights(100, 116, 80);
    constexpr int Shown = (116 + 19) + (80 + 19);
    start(Shown + 65);
    const TLayout Saved{{E::BattleList, E::Vip, E::UnjustifiedPoints, E::Skills}};
    saveLayout(Saved);
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs({{E::BattleList, E::Vip}});
    EXPECT_EQ(layout(), (TLayout{{E::BattleList, E::Vip}}));
    m_pWidgetsManager->saveOpenWidgets();
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar, Saved);

    layOutColumns(Shown + 85);
    settleUntilLayoutIs({{E::BattleList, E::Vip, E::UnjustifiedPoints}});
    EXPECT_EQ(layout(), (TLayout{{E::BattleList, E::Vip, E::UnjustifiedPoints}}));
    m_pWidgetsManager->saveOpenWidgets();
    EXPECT_EQ(m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar, Saved);
}

// The column is a function of what the player did, not of the path the window, the server and the
// session took: random sequences of the player's steps (opens, closes, height drags, moves, minimising
// and maximising, a second column) and of the window's, the server's and the session's (grows, shrinks
// back, resizes, trades and containers the server opens and closes, one by one and in bursts of up to
// 40, logouts and logins, restarts, with server windows open too) on the real columns, widget kinds and
// container windows, each checked for what the player sees:
// - every run of steps that later steps undo without the player shows the same columns after the last
//   as before the first: the widgets, their order, their heights, what each was minimised by and grows
//   back to, and the room below them. A run is the windows the server opens until the last that came
//   while one was open has gone, a grow until its shrink back, both interleaved however they come, and
//   a run of window sizes until the window is back at the size it left; a logout closes the server's
//   windows, and the world opens none of them again at the login;
// - a logout and login and a restart show the column that stood before them, and no widget opens
//   and closes at the login;
// - the heights kept for each widget, in the options or in the widget, are those the player set;
// - no waiting widget would fit in the room below its column's widgets, and none has overtaken
//   another: what waits and what shows keep the player's order, but for the widgets he acted on;
// - while one waits, no widget or window stands taller than it was given: the player's height, or
//   the height a server window opened with;
// - a widget minimised for room is maximised once the room holds it at its smallest;
// - a widget or container that came back never takes more than it last showed at while one behind it
//   waits.
// The player drags the bottom widget's edge only: a drag of another one sets the heights of those
// below it too.
// A seed, how many steps it runs and the mix of steps it draws them from: the first mix is the one
// the older rows were found with; the second adds bursts, the player's minimising and maximising, and
// keeps server windows open longer, so that they overlap and logouts and grows find them open; the
// third adds runs of window sizes that end at the size they began at, in one step or over several,
// with the player's steps, logouts and logins and restarts between; the fourth lets such runs go on
// while the server's windows stay open, which the player closes with their close buttons as well as the
// world.
struct TSequence
{
    unsigned seed = 0;
    int steps = 0;
    int mix = 0;
};

void PrintTo(const TSequence& Sequence, std::ostream* pOut)
{
    *pOut << "seed " << Sequence.seed << ", " << Sequence.steps << " steps, mix " << Sequence.mix;
}

// The real columns with the game's widget kinds, container windows and trades.
class SidebarColumnTest : public SidebarWidgetsManagerTest
{
protected:
    static constexpr int Header = 19;
    using E = ESidebarWidget;

    struct TShown
    {
        std::string name;
        int height = 0;
        bool maximized = true;
        bool minimisedForRoom = false;
        // What it grows back to once there is room: the height the column shrank it from, 0 while it
        // took none; while minimised, the greater of that and the height it is maximised at.
        int growBackTo = 0;
        // Not part of what the player sees: its smallest height.
        int minHeight = 0;
        bool operator==(const TShown& Other) const
        {
            return std::tie(name, height, maximized, minimisedForRoom, growBackTo) ==
                   std::tie(Other.name, Other.height, Other.maximized, Other.minimisedForRoom,
                            Other.growBackTo);
        }
    };

    struct TColumnState
    {
        std::vector<std::vector<TShown>> shown;
        TLayout order;
        std::vector<int> free;
        std::vector<std::size_t> waiting;
        bool operator==(const TColumnState& Other) const
        {
            return std::tie(shown, order, free, waiting) ==
                   std::tie(Other.shown, Other.order, Other.free, Other.waiting);
        }
    };

    SidebarColumnTest()
        : m_pDragAndDrop(std::make_unique<quelm::gamewindow::TDragAndDropController>(m_pGameWindow, nullptr))
    {
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), m_pDragAndDrop.get());
    }

    ~SidebarColumnTest() override
    {
        m_pContainers.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), nullptr);
    }

    static std::string describe(const TColumnState& State)
    {
        std::string text;
        for (std::size_t column = 0; column < State.shown.size(); ++column)
        {
            text += "column " + std::to_string(column) + ": shown";
            for (const TShown& Shown : State.shown[column])
            {
                text += " " + Shown.name + ":" + std::to_string(Shown.height) +
                        (Shown.maximized          ? ""
                         : Shown.minimisedForRoom ? "(min for room)"
                                                  : "(min)");
                if (Shown.growBackTo > 0)
                {
                    text += "(back to " + std::to_string(Shown.growBackTo) + ")";
                }
            }
            text += "; free " + std::to_string(State.free.at(column)) + "; waiting " +
                    std::to_string(State.waiting.at(column)) + ". ";
        }
        text += "order";
        for (const auto& Column : State.order)
        {
            text += " [";
            for (const E Type : Column)
            {
                text += " " + std::to_string(static_cast<int>(Type));
            }
            text += " ]";
        }
        return text;
    }

    // Leave Game: the game window's controllers learn that the session ended, and the columns settle.
    void logOut()
    {
        m_pWidgetsManager->setGameSession(nullptr);
        m_LoggedOut = true;
        settle();
        m_LoggedOut = false;
    }

    // The client exits, saving what it shows, and starts again with its columns at the height.
    void restartWithColumnsOf(int ColumnHeight)
    {
        m_pWidgetsManager->saveOpenWidgets();
        m_pWidgetsManager.reset();
        m_pOptions->saveToJsonFile();
        m_pOptions->loadFromJsonFile();
        startWithTheGamesKinds(ColumnHeight);
    }

    // The layout the options keep: per column the widgets and how many of them showed, how tall each
    // showed and which were minimised.
    std::string describeSaved() const
    {
        const quelm::config::TSidebarWidgetsManagerOptions Saved = m_pOptions->sidebarWidgetsManagerOptions();
        std::string text;
        for (std::size_t column = 0; column < Saved.openWidgetsOrderPerSidebar.size(); ++column)
        {
            text += "column " + std::to_string(column) + ":";
            for (const E Type : Saved.openWidgetsOrderPerSidebar[column])
            {
                text += " " + std::to_string(static_cast<int>(Type));
            }
            if (column < Saved.shownWidgetsPerSidebar.size())
            {
                text += " (" + std::to_string(Saved.shownWidgetsPerSidebar[column]) + " shown)";
            }
            text += "; ";
        }
        text += "heights";
        for (const auto& [Type, Height] : Saved.shownWidgetHeights)
        {
            text += " " + std::to_string(static_cast<int>(Type)) + ":" + std::to_string(Height);
        }
        text += "; minimised";
        for (const E Type : Saved.minimisedWidgets)
        {
            text += " " + std::to_string(static_cast<int>(Type));
        }
        return text;
    }

    // The column ends as it was before: shown, saved with the player's heights at the logout, and
    // shown so after the login and after a restart with the columns at the height.
    void expectKeptThroughALogoutAndARestart(const TColumnState& Before, const std::string& SavedBefore,
                                             const std::map<E, int>& PlayerHeights, int ColumnHeight,
                                             const std::string& Path)
    {
        const TColumnState After = settle();
        EXPECT_EQ(describe(After), describe(Before)) << Path;
        EXPECT_EQ(describeSaved(), SavedBefore) << "the saved layout";
        for (const auto& [Type, Height] : PlayerHeights)
        {
            const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
            EXPECT_NE(pWidget, nullptr)
                << "widget " << static_cast<int>(Type) << " closed: " << describe(After);
            if (pWidget != nullptr)
            {
                EXPECT_EQ(pWidget->keptContentHeight(), Height)
                    << "widget " << static_cast<int>(Type) << " kept";
            }
        }
        // Leave Game: the widgets save their heights and the layout.
        logOut();
        for (const auto& [Type, Height] : PlayerHeights)
        {
            EXPECT_EQ(contentHeightKept(Type), Height) << "widget " << static_cast<int>(Type) << " saved";
        }
        EXPECT_EQ(describeSaved(), SavedBefore) << "the layout saved at the logout";
        m_pWidgetsManager->setGameSession(m_Replay.session());
        EXPECT_EQ(describe(settle()), describe(Before)) << "after a logout and login";

        restartWithColumnsOf(ColumnHeight);
        EXPECT_EQ(describe(settle()), describe(Before)) << "after a restart";
    }

    void startWithTheGamesKinds(int ColumnHeight)
    {
        m_GamesKinds = true;
        m_pContainers.reset();
        start(ColumnHeight);
        quelm::gamewindow::TSlotInteractionServices services;
        services.pOptions = m_pOptions;
        m_pContainers = std::make_unique<quelm::gamewindow::TContainerStorageController>(
            m_pSidebarManager, services, m_pGameWindow);
        m_pContainers->setGameSession(m_Replay.session());
    }

    QQuickItem* shownItem(E Type) const
    {
        const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
        QQuickItem* pItem = pWidget != nullptr ? pWidget->widgetQuickItem() : nullptr;
        return pItem != nullptr && pItem->isVisible() ? pItem : nullptr;
    }

    // What the player and the server see the item as.
    std::string nameOf(const QQuickItem* pItem) const
    {
        for (const E Type : {E::BattleList, E::Vip, E::Skills, E::Prey, E::UnjustifiedPoints})
        {
            const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
            if (pWidget != nullptr && pWidget->widgetQuickItem() == pItem)
            {
                return std::to_string(static_cast<int>(Type));
            }
        }
        const auto* pNpcTrade = m_pWidgetsManager->npcTradeWidget();
        const auto* pPlayerTrade = m_pWidgetsManager->playerTradeWidget();
        if (pNpcTrade != nullptr &&
            pItem->property("widgetController").value<QObject*>() == static_cast<const QObject*>(pNpcTrade))
        {
            return "npctrade";
        }
        if (pPlayerTrade != nullptr && pItem->property("widgetController").value<QObject*>() ==
                                           static_cast<const QObject*>(pPlayerTrade))
        {
            return "trade";
        }
        for (const std::uint8_t Container : m_OpenContainers)
        {
            const auto* pWidget = m_pContainers->containerWidget(Container);
            if (pWidget != nullptr && pWidget->widgetQuickItem() == pItem)
            {
                return "c" + std::to_string(Container);
            }
        }
        return "?";
    }

    // A widget grows back to the height the column shrank it from, once there is room; a minimised
    // one is maximised at the height it had, and grows back from there.
    static int growBackTo(const QQuickItem& Item)
    {
        const int ShrunkFrom = Item.property("heightBeforeShrinkingForRoom").toInt();
        return Item.property("maximized").toBool()
                   ? ShrunkFrom
                   : std::max(Item.property("maximizedHeight").toInt(), ShrunkFrom);
    }

    TColumnState columnState()
    {
        TColumnState state;
        for (const auto& pSidebar : m_pSidebarManager->sidebars())
        {
            std::vector<TShown> shown;
            for (QQuickItem* pItem : pSidebar->shownWidgetItems())
            {
                TShown entry{nameOf(pItem),
                             pItem->property("widgetHeight").toInt(),
                             pItem->property("maximized").toBool(),
                             pItem->property("minimisedForRoom").toBool(),
                             growBackTo(*pItem),
                             pItem->property("minHeight").toInt()};
                shown.push_back(entry);
            }
            state.shown.push_back(std::move(shown));
            state.free.push_back(pSidebar->remainingHeight());
            state.waiting.push_back(m_pSidebarManager->waitingWidgets(pSidebar->sidebarId()));
        }
        for (const E Type : {E::BattleList, E::Vip, E::Skills, E::Prey, E::UnjustifiedPoints})
        {
            if (QQuickItem* pItem = shownItem(Type))
            {
                m_MinimumHeights[Type] = pItem->property("minHeight").toInt();
            }
        }
        if (!m_LoggedOut)
        {
            m_pWidgetsManager->saveOpenWidgets();
        }
        state.order = m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar;
        return state;
    }

    // Until the columns have come to rest, with nothing due in them and what the player sees the same
    // over three looks with the window asked to draw between. A loaded machine may take long to get
    // there: only a column that never comes to rest fails.
    TColumnState settle()
    {
        TColumnState last = columnState();
        int rests = 0;
        const bool Rested = quelm::test::waitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                m_Environment.window()->update();
                const TColumnState Now = columnState();
                rests = quelm::test::columnsAreAtRest(*m_pSidebarManager) && Now == last ? rests + 1 : 0;
                last = Now;
                return rests >= 3;
            },
            120000);
        EXPECT_TRUE(Rested) << "the columns never came to rest: " << describe(last);
        return last;
    }

    int contentHeightKept(E Type) const
    {
        switch (Type)
        {
        case E::Skills:
            return m_pOptions->skillsWidgetOptions().contentHeight;
        case E::BattleList:
            return m_pOptions->battleListWidgetOptions().contentHeight;
        case E::Vip:
            return m_pOptions->vipWidgetOptions().contentHeight;
        case E::Prey:
            return m_pOptions->preyWidgetOptions().contentHeight;
        case E::UnjustifiedPoints:
            break;
        }
        return 0;
    }

    static std::vector<E> allOf(const TLayout& Layout)
    {
        std::vector<E> all;
        for (const auto& Column : Layout)
        {
            all.insert(all.end(), Column.begin(), Column.end());
        }
        return all;
    }

    // The properties every step keeps; `Before` is the state before the step, `Came` what the step
    // opened: the widgets the player acted on and the windows the server opened.
    void expectTheColumnIsThePlayers(const TColumnState& State, const TColumnState& Before,
                                     const std::vector<E>& ActedOn, const std::vector<std::string>& Came,
                                     const std::string& Step)
    {
        for (const auto& [Type, PlayerHeight] : m_PlayerHeights)
        {
            const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
            if (pWidget != nullptr && shownItem(Type) != nullptr)
            {
                EXPECT_EQ(pWidget->keptContentHeight(), PlayerHeight)
                    << Step << ", widget " << static_cast<int>(Type) << " kept";
            }
            else if (pWidget == nullptr)
            {
                EXPECT_EQ(contentHeightKept(Type), PlayerHeight)
                    << Step << ", widget " << static_cast<int>(Type) << " saved";
            }
        }
        for (std::size_t column = 0; column < State.shown.size(); ++column)
        {
            const auto& pSidebar = m_pSidebarManager->sidebars().at(column);
            // Two widgets in one row would lie one over the other.
            std::set<int> rows;
            for (const QQuickItem* pItem : pSidebar->shownWidgetItems())
            {
                EXPECT_TRUE(rows.insert(pItem->property("identifier").toInt()).second)
                    << Step << ": " << nameOf(pItem) << " shares row "
                    << pItem->property("identifier").toInt();
            }
            if (!pSidebar->checksBounds())
            {
                continue;
            }
            const int Free = State.free[column];
            if (const auto* pHead = m_pSidebarManager->firstWaiting(pSidebar->sidebarId()))
            {
                EXPECT_LT(Free, pHead->minimumHeight)
                    << Step << ": column " << column << " has a widget waiting beside room for it";
            }
            for (const TShown& Shown : State.shown[column])
            {
                if (Shown.minimisedForRoom && !Shown.maximized)
                {
                    EXPECT_LT(Free, Shown.minHeight - Shown.height)
                        << Step << ": " << Shown.name << " stays minimised beside room to maximise it at "
                        << Shown.minHeight;
                }
                if (State.waiting[column] == 0)
                {
                    continue;
                }
                if (const auto Given = givenHeight(Shown); Given && Shown.maximized)
                {
                    EXPECT_LE(Shown.height, *Given)
                        << Step << ": " << Shown.name << " stands taller than the " << *Given
                        << " it was given while a widget waits";
                }
                const bool ShownBefore =
                    std::any_of(Before.shown.begin(), Before.shown.end(),
                                [&Shown](const std::vector<TShown>& Column)
                                {
                                    return std::any_of(Column.begin(), Column.end(),
                                                       [&Shown](const TShown& Other)
                                                       { return Other.name == Shown.name; });
                                });
                // A widget or container that came back, not one the player or the server opened.
                const bool Returned =
                    !ShownBefore && std::find(Came.begin(), Came.end(), Shown.name) == Came.end();
                const auto Last = m_LastShownHeights.find(Shown.name);
                const auto BeforeARun = m_HeightsBeforeARun.find(Shown.name);
                if (Returned && Last != m_LastShownHeights.end() && Shown.maximized &&
                    (BeforeARun == m_HeightsBeforeARun.end() || Shown.height != BeforeARun->second))
                {
                    EXPECT_LE(Shown.height, Last->second)
                        << Step << ": " << Shown.name
                        << " came back taller than it showed while another waits";
                }
            }
        }
        m_HeightsBeforeARun.clear();
        for (const auto& Column : State.shown)
        {
            for (const TShown& Shown : Column)
            {
                if (Shown.maximized)
                {
                    m_LastShownHeights[Shown.name] = Shown.height;
                }
                if (Shown.maximized && !typeNamed(Shown.name))
                {
                    givenHeight(Shown);
                }
            }
        }
        const auto without = [&ActedOn](std::vector<E> Order)
        {
            Order.erase(
                std::remove_if(Order.begin(), Order.end(),
                               [&](E Type)
                               { return std::find(ActedOn.begin(), ActedOn.end(), Type) != ActedOn.end(); }),
                Order.end());
            return Order;
        };
        EXPECT_EQ(without(allOf(State.order)), without(allOf(Before.order))) << Step << ": the order changed";
    }

    // The height the player gave a widget: the one he set; for a window of the server's, the one it
    // first showed at or was shrunk from; none for the unjustified points, whose height is their
    // content's.
    std::optional<int> givenHeight(const TShown& Shown)
    {
        if (const auto Type = typeNamed(Shown.name))
        {
            const auto Player = m_PlayerHeights.find(*Type);
            return Player != m_PlayerHeights.end() ? std::optional(Player->second + Header) : std::nullopt;
        }
        return m_OpeningHeights.emplace(Shown.name, std::max(Shown.height, Shown.growBackTo)).first->second;
    }

    // The player drags the lower edge of the bottom widget of the first column by the given amount;
    // false when it shows none of his widgets maximised to drag.
    bool dragBottomWidget(const TColumnState& State, int By)
    {
        for (auto shown = State.shown.front().rbegin(); shown != State.shown.front().rend(); ++shown)
        {
            const auto Type = typeNamed(shown->name);
            QQuickItem* pItem = Type ? shownItem(*Type) : nullptr;
            if (pItem == nullptr || !shown->maximized)
            {
                continue;
            }
            // The windows of the server's below it take the height the drag gives them.
            m_BelowTheDrag.clear();
            for (auto below = State.shown.front().rbegin(); below != shown; ++below)
            {
                m_BelowTheDrag.push_back(below->name);
            }
            QMetaObject::invokeMethod(pItem, "rememberStateBeforeResize", Q_ARG(QVariant, 0));
            QMetaObject::invokeMethod(pItem, "resizeHeight", Q_ARG(QVariant, true), Q_ARG(QVariant, By));
            // The unjustified points widget keeps no height of its own.
            if (*Type != E::UnjustifiedPoints)
            {
                m_PlayerHeights[*Type] = m_pWidgetsManager->openWidget(*Type)->keptContentHeight();
            }
            return true;
        }
        return false;
    }

    static std::optional<E> typeNamed(const std::string& Name)
    {
        for (const E Type : {E::BattleList, E::Vip, E::Skills, E::Prey, E::UnjustifiedPoints})
        {
            if (Name == std::to_string(static_cast<int>(Type)))
            {
                return Type;
            }
        }
        return std::nullopt;
    }

    void openContainer(std::uint8_t ContainerId, int Objects)
    {
        std::vector<quelm::protobuf::protocol::AppearanceInstance> objects;
        for (int object = 0; object < Objects; ++object)
        {
            objects.push_back(quelm::test::makeObject(quelm::assetgenerator::object::Ring));
        }
        m_Replay.session()->getContainerProtocolMessageHandler()->handleContainerMessage(
            quelm::test::makeOpenContainer(ContainerId, quelm::assetgenerator::object::Chest, "chest", 20,
                                           objects)
                .GetExtension(quelm::protobuf::protocol::GameserverMessageContainer::extension));
        m_OpenContainers.push_back(ContainerId);
    }

    void closeContainer(std::uint8_t ContainerId)
    {
        m_Replay.session()->getContainerProtocolMessageHandler()->handleCloseContainerMessage(
            quelm::test::makeCloseContainer(ContainerId)
                .GetExtension(quelm::protobuf::protocol::GameserverMessageCloseContainer::extension));
        m_OpenContainers.erase(std::remove(m_OpenContainers.begin(), m_OpenContainers.end(), ContainerId),
                               m_OpenContainers.end());
    }

    // The player opens the widgets one after the other in a column of the given height, each as the
    // options give it: by default the skills 100 high, the battle list 116 and the VIP list 80.
    void openInAColumnOf(int ColumnHeight, std::initializer_list<E> Widgets, int Skills = 100,
                         int BattleList = 116, int Vip = 80)
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        setContentHeights(Skills, BattleList, Vip);
        saveLayout({});
        startWithTheGamesKinds(ColumnHeight);
        for (const E Type : Widgets)
        {
            toggle(Type, 0);
            settle();
        }
    }

    // The server opens or closes "trade", "npctrade" or "c" and a container id, that one with the
    // given number of objects.
    void serverWindow(const std::string& Name, bool Open, int Objects = 12)
    {
        if (!Open)
        {
            m_OpeningHeights.erase(Name);
        }
        if (quelm::test::serverTradeWindow(*m_pWidgetsManager, Name, Open))
        {
            return;
        }
        const auto Container = static_cast<std::uint8_t>(std::stoi(Name.substr(1)));
        Open ? openContainer(Container, Objects) : closeContainer(Container);
        if (!Open)
        {
            // A container of that id that the server opens later is another one.
            m_LastShownHeights.erase(Name);
        }
    }

    // The item of the server's window by the name `serverWindow` gives it; null when it is not open.
    QQuickItem* serverWindowItem(const std::string& Name)
    {
        const TSidebarWidgetControllerBase* pWindow = nullptr;
        if (Name == "trade")
        {
            pWindow = m_pWidgetsManager->playerTradeWidget();
        }
        else if (Name == "npctrade")
        {
            pWindow = m_pWidgetsManager->npcTradeWidget();
        }
        else
        {
            pWindow = m_pContainers->containerWidget(static_cast<std::uint8_t>(std::stoi(Name.substr(1))));
        }
        return pWindow != nullptr ? pWindow->widgetQuickItem() : nullptr;
    }

    const TShown* shownIn(const TColumnState& State, const std::string& Name) const
    {
        for (const auto& Column : State.shown)
        {
            for (const TShown& Shown : Column)
            {
                if (Shown.name == Name)
                {
                    return &Shown;
                }
            }
        }
        return nullptr;
    }

    static std::vector<std::string> namesIn(const std::vector<TShown>& Column)
    {
        std::vector<std::string> names;
        for (const TShown& Shown : Column)
        {
            names.push_back(Shown.name);
        }
        return names;
    }

    std::map<E, int> m_PlayerHeights;
    std::map<E, int> m_MinimumHeights;
    std::map<std::string, int> m_LastShownHeights;
    // The heights the widgets showed at before a run of windows that the step ended, which the
    // widgets the run closed for room come back at.
    std::map<std::string, int> m_HeightsBeforeARun;
    // The height each window of the server's open first showed at, or was shrunk from as it came, or
    // the player's drag of a widget above it gave it.
    std::map<std::string, int> m_OpeningHeights;
    // The windows of the server's below the widget the player drags last.
    std::vector<std::string> m_BelowTheDrag;
    std::vector<std::uint8_t> m_OpenContainers;
    std::unique_ptr<quelm::gamewindow::TDragAndDropController> m_pDragAndDrop;
    std::unique_ptr<quelm::gamewindow::TContainerStorageController> m_pContainers;
    // Between a logout and the next login the saved layout is the one the logout saved.
    bool m_LoggedOut = false;
};

// The battle list, the VIP list and the skills open one after the other in a low column, each
// newcomer shrinking those before it: a window the server opens and closes again leaves the column as
// it was, the widgets it closed for room back in their places at the heights they showed.
class ServerWindowInTheColumnTest : public SidebarColumnTest,
                                    public ::testing::WithParamInterface<const char*>
{
};

TEST_P(ServerWindowInTheColumnTest, ThatTheServerOpensAndClosesLeavesTheColumnAsItWas)
{
    const std::string Window = GetParam();
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills});
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "2", "0"})) << describe(Before);
    for (int cycle = 1; cycle <= 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        serverWindow(Window, true);
        const TColumnState Open = settle();
        ASSERT_NE(shownIn(Open, Window), nullptr) << describe(Open);
        EXPECT_GT(Open.waiting.front(), 0u) << "the window closed none for room: " << describe(Open);
        serverWindow(Window, false);
        EXPECT_EQ(describe(settle()), describe(Before));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ServerWindowInTheColumnTest, ::testing::Values("trade", "npctrade", "c7"));

// The server opens and closes a trade a thousand times in what the client reads at once: the player
// trade with both offers, the NPC trade with three goods. The trades' storages take every message;
// a window is made only for a trade still open once the read has been handled.
class TradeBurstInTheColumnTest : public SidebarColumnTest, public ::testing::WithParamInterface<const char*>
{
protected:
    static constexpr int Cycles = 1000;

    bool playerTrade() const { return std::string(GetParam()) == "trade"; }

    // The trade's opening messages of the given cycle, as the server sends them.
    void openTrade(int Cycle)
    {
        namespace wire = quelm::protobuf::protocol;
        namespace thing = quelm::assetgenerator::object;
        const std::string Number = std::to_string(Cycle);
        if (playerTrade())
        {
            wire::GameserverMessageOwnOffer own;
            own.set_player_name("Test Knight");
            *own.add_objects() = quelm::test::makeObject(thing::Ring);
            wire::GameserverMessageCounterOffer counter;
            counter.set_player_name("partner " + Number);
            *counter.add_objects() = quelm::test::makeObject(thing::Book);
            const auto pHandler = m_Replay.session()->getPlayerTradeProtocolMessageHandler();
            pHandler->handleOwnOfferMessage(own);
            pHandler->handleCounterOfferMessage(counter);
            return;
        }
        wire::GameserverMessageNPCOffer offer;
        offer.set_npc_name("trader");
        for (const std::uint16_t Kind : {thing::Ring, thing::Book, thing::Vial})
        {
            wire::NPCOffer* pGood = offer.add_offers();
            *pGood->mutable_object() = quelm::test::makeObject(Kind);
            pGood->set_name("good " + Number + "." + std::to_string(offer.offers_size()));
            pGood->set_buy_price(10);
            pGood->set_sell_price(5);
        }
        m_Replay.session()->getNPCTradeProtocolMessageHandler()->handleNPCOfferMessage(offer);
    }

    void closeTrade()
    {
        if (playerTrade())
        {
            m_Replay.session()->getPlayerTradeProtocolMessageHandler()->handleCloseTradeMessage({});
            return;
        }
        m_Replay.session()->getNPCTradeProtocolMessageHandler()->handleCloseNPCTradeMessage({});
    }

    // The documents of the column's own widgets, which a trade that came would close for room and
    // one that went would make again.
    std::vector<QPointer<QQuickItem>> widgetDocuments() const
    {
        std::vector<QPointer<QQuickItem>> documents;
        for (const E Type : {E::BattleList, E::Vip, E::Skills})
        {
            const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
            documents.emplace_back(pWidget != nullptr ? pWidget->widgetQuickItem() : nullptr);
        }
        return documents;
    }
};

TEST_P(TradeBurstInTheColumnTest, AThousandTradesOpenedAndClosedInOneReadMakeNoWindowAndLeaveTheColumnAsItWas)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills});
    const TColumnState Before = settle();
    const std::vector<QPointer<QQuickItem>> Documents = widgetDocuments();
    ASSERT_EQ(std::count(Documents.begin(), Documents.end(), nullptr), 0) << describe(Before);
    const int Built = m_pWidgetsManager->tradeDocumentsBuilt();
    for (int cycle = 1; cycle <= Cycles; ++cycle)
    {
        openTrade(cycle);
        closeTrade();
    }
    EXPECT_EQ(describe(settle()), describe(Before));
    EXPECT_EQ(m_pWidgetsManager->tradeDocumentsBuilt(), Built);
    EXPECT_EQ(m_pWidgetsManager->npcTradeWidget(), nullptr);
    EXPECT_EQ(m_pWidgetsManager->playerTradeWidget(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(widgetDocuments(), Documents) << "a widget of the column was made anew";
}

TEST_P(TradeBurstInTheColumnTest, ABurstThatEndsWithTheTradeOpenMakesOneWindowWithTheLastOffer)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills});
    const TColumnState Before = settle();
    const int Built = m_pWidgetsManager->tradeDocumentsBuilt();
    for (int cycle = 1; cycle <= Cycles; ++cycle)
    {
        openTrade(cycle);
        closeTrade();
    }
    openTrade(Cycles + 1);
    openTrade(Cycles + 2);
    const TColumnState Open = settle();
    EXPECT_EQ(m_pWidgetsManager->tradeDocumentsBuilt(), Built + 1);
    ASSERT_NE(shownIn(Open, GetParam()), nullptr) << describe(Open);
    if (playerTrade())
    {
        ASSERT_NE(m_pWidgetsManager->playerTradeWidget(), nullptr);
        EXPECT_EQ(m_pWidgetsManager->playerTradeWidget()->tradePartnerName(), QStringLiteral("partner 1002"));
    }
    else
    {
        ASSERT_NE(m_pWidgetsManager->npcTradeWidget(), nullptr);
        const QList<QObject*> Goods = m_pWidgetsManager->npcTradeWidget()->traderInventory();
        ASSERT_EQ(Goods.size(), 3);
        EXPECT_EQ(Goods.front()->property("name").toString(), QStringLiteral("good 1002.1"));
    }
    closeTrade();
    EXPECT_EQ(describe(settle()), describe(Before));
    EXPECT_EQ(m_pWidgetsManager->tradeDocumentsBuilt(), Built + 1);
}

INSTANTIATE_TEST_SUITE_P(Trades, TradeBurstInTheColumnTest, ::testing::Values("trade", "npctrade"));

// A trade holds the column, so that the skills the player opens show as a header: when it closes, the
// skills are maximised before the battle list, which the trade closed for room, comes back.
TEST_F(SidebarColumnTest, AWidgetMinimisedForRoomIsMaximisedBeforeAnOlderWaitingOneComesBack)
{
    openInAColumnOf(150, {E::BattleList});
    serverWindow("trade", true);
    const TColumnState Trade = settle();
    ASSERT_EQ(namesIn(Trade.shown.front()), std::vector<std::string>{"trade"}) << describe(Trade);
    toggle(E::Skills, 0);
    const TColumnState Opened = settle();
    const TShown* pSkills = shownIn(Opened, "0");
    ASSERT_NE(pSkills, nullptr) << describe(Opened);
    ASSERT_FALSE(pSkills->maximized) << describe(Opened);
    serverWindow("trade", false);
    const TColumnState Closed = settle();
    EXPECT_EQ(namesIn(Closed.shown.front()), std::vector<std::string>{"0"}) << describe(Closed);
    pSkills = shownIn(Closed, "0");
    ASSERT_NE(pSkills, nullptr) << describe(Closed);
    EXPECT_TRUE(pSkills->maximized) << describe(Closed);
    EXPECT_EQ(pSkills->height, 100 + Header) << describe(Closed);
}

// The column notes what it shows before it grows, to show it again when it shrinks back; a height the
// player sets meanwhile drops the note, and the player's height is kept.
TEST_F(SidebarColumnTest, AHeightThePlayerSetsWhileTheColumnIsTallStaysWhenItShrinksBack)
{
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    setContentHeights(100, 116, 80);
    constexpr int LowColumn = (116 + Header) + (80 + Header) + 40;
    startWithTheGamesKinds(LowColumn);
    saveLayout({{E::BattleList, E::Vip}});
    m_pWidgetsManager->restoreRecentlyOpenedWidgets();
    settleUntilLayoutIs({{E::BattleList, E::Vip}});
    layOutColumns(LowColumn + 260);
    const TColumnState Tall = settle();
    dragBottomWidget(Tall, 60);
    ASSERT_EQ(m_pWidgetsManager->openWidget(E::Vip)->keptContentHeight(), 140);
    settle();
    layOutColumns(LowColumn);
    const TColumnState Low = settle();
    EXPECT_EQ(m_pWidgetsManager->openWidget(E::Vip)->keptContentHeight(), 140) << describe(Low);
    // Leave Game: the widgets shown save their heights.
    m_pWidgetsManager->setGameSession(nullptr);
    EXPECT_EQ(m_pOptions->vipWidgetOptions().contentHeight, 140);
}

// The trade closed the VIP list for room; once the column grows, the VIP list comes back below the
// battle list and above the trade, which stays at the bottom.
TEST_F(SidebarColumnTest, AWidgetThatComesBackStandsAboveATradeAtTheBottom)
{
    openInAColumnOf(200, {E::BattleList, E::Vip});
    serverWindow("trade", true);
    const TColumnState Trade = settle();
    ASSERT_EQ(namesIn(Trade.shown.front()), (std::vector<std::string>{"1", "trade"})) << describe(Trade);
    layOutColumns(700);
    const TColumnState Tall = settle();
    EXPECT_EQ(namesIn(Tall.shown.front()), (std::vector<std::string>{"1", "2", "trade"})) << describe(Tall);
}

// The player minimised the battle list; the prey and skills below it were shrunk for room as they
// came. A logout and login and a restart both show that column again.
TEST_F(SidebarColumnTest, ARestartShowsTheColumnALogoutAndLoginShows)
{
    auto prey = m_pOptions->preyWidgetOptions();
    prey.contentHeight = 200;
    m_pOptions->setPreyWidgetOptions(prey);
    openInAColumnOf(230, {E::BattleList, E::Prey, E::Skills});
    m_pWidgetsManager->openWidget(E::BattleList)->minimize();
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "4", "0"})) << describe(Before);
    ASSERT_FALSE(shownIn(Before, "1")->maximized);

    logOut();
    m_pWidgetsManager->setGameSession(m_Replay.session());
    EXPECT_EQ(describe(settle()), describe(Before)) << "after a logout and login";

    restartWithColumnsOf(230);
    EXPECT_EQ(describe(settle()), describe(Before)) << "after a restart";
}

// A bad options file says how tall the battle list and the VIP list last showed: far taller than
// the player set them, and than the column. A restart shows each no taller than the player set it
// and the column holds, and a logout writes the player's heights back, not the file's.
TEST_F(SidebarColumnTest, AShownHeightFromTheOptionsFileNeverBecomesThePlayersHeight)
{
    constexpr int ColumnHeight = 230;
    constexpr int BattleListHeight = 77;
    constexpr int VipHeight = 80;
    const struct
    {
        const char* name;
        QJsonValue battleList;
        QJsonValue vip;
    } Cases[] = {
        {"a billion", 1e9, 300},
        {"a hundred thousand", 100000, 300},
        {"the largest int", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    for (const auto& Case : Cases)
    {
        m_pWidgetsManager.reset();
        setContentHeights(100, BattleListHeight, VipHeight);
        saveLayout({{E::BattleList, E::Vip}});
        m_pOptions->saveToJsonFile();
        QFile File(m_Environment.clientOptionsPath());
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        QJsonObject Document = QJsonDocument::fromJson(File.readAll()).object();
        File.close();
        QJsonObject Layout = Document.value(QStringLiteral("sidebarWidgetsMangerOptions")).toObject();
        Layout.insert(QStringLiteral("shownWidgetsPerSidebar"), QJsonArray{2});
        Layout.insert(
            QStringLiteral("shownWidgetHeights"),
            QJsonObject{{QStringLiteral("battleList"), Case.battleList}, {QStringLiteral("vip"), Case.vip}});
        Document.insert(QStringLiteral("sidebarWidgetsMangerOptions"), Layout);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(QJsonDocument(Document).toJson());
        File.close();

        m_pOptions->loadFromJsonFile();
        ASSERT_FALSE(m_pOptions->loadingFailed());
        startWithTheGamesKinds(ColumnHeight);
        const TColumnState Restarted = settle();
        ASSERT_EQ(namesIn(Restarted.shown.front()), (std::vector<std::string>{"1", "2"}))
            << Case.name << ": " << describe(Restarted);
        for (const TShown& Shown : Restarted.shown.front())
        {
            EXPECT_LE(Shown.height, ColumnHeight) << Case.name << ": " << describe(Restarted);
        }
        EXPECT_LE(shownIn(Restarted, "1")->height, BattleListHeight + Header) << Case.name;
        EXPECT_LE(shownIn(Restarted, "2")->height, VipHeight + Header) << Case.name;
        EXPECT_EQ(m_pWidgetsManager->openWidget(E::BattleList)->keptContentHeight(), BattleListHeight)
            << Case.name;
        EXPECT_EQ(m_pWidgetsManager->openWidget(E::Vip)->keptContentHeight(), VipHeight) << Case.name;

        m_pWidgetsManager->setGameSession(nullptr);
        m_LoggedOut = true;
        settle();
        m_LoggedOut = false;
        m_pOptions->saveToJsonFile();
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        const QJsonObject Written = QJsonDocument::fromJson(File.readAll()).object();
        File.close();
        const auto writtenContentHeight = [&Written](const char* pGroup) {
            return Written.value(QLatin1String(pGroup))
                .toObject()
                .value(QStringLiteral("contentHeight"))
                .toInt();
        };
        EXPECT_EQ(writtenContentHeight("battleListWidgetOptions"), BattleListHeight) << Case.name;
        EXPECT_EQ(writtenContentHeight("vipWidgetOptions"), VipHeight) << Case.name;
    }
}

// A trade comes into a low column and closes the skills for room; the column grows and the trade
// closes there. The window then goes through other sizes, above or below the low column's, and back
// to the grown height: the shrink back shows the column from before the trade.
struct TSizesWhileGrown
{
    const char* name = "";
    std::vector<int> sizes;
};

void PrintTo(const TSizesWhileGrown& Run, std::ostream* pOut)
{
    *pOut << Run.name;
}

class SizesWhileGrown : public SidebarColumnTest, public ::testing::WithParamInterface<TSizesWhileGrown>
{
};

TEST_P(SizesWhileGrown, KeepTheColumnAServerWindowThatClosedMeanwhileCameInto)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills});
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "2", "0"})) << describe(Before);
    serverWindow("trade", true);
    const TColumnState Trade = settle();
    ASSERT_GT(Trade.waiting.front(), 0u) << "the trade closed none for room: " << describe(Trade);
    layOutColumns(520);
    settle();
    serverWindow("trade", false);
    settle();
    for (const int Height : GetParam().sizes)
    {
        layOutColumns(Height);
        settle();
    }
    layOutColumns(520);
    settle();
    layOutColumns(250);
    EXPECT_EQ(describe(settle()), describe(Before));
}

INSTANTIATE_TEST_SUITE_P(Column, SizesWhileGrown,
                         ::testing::Values(TSizesWhileGrown{"AboveTheLowColumn", {580, 500}},
                                           TSizesWhileGrown{"BelowTheLowColumn", {580, 200}}),
                         [](const ::testing::TestParamInfo<TSizesWhileGrown>& Info)
                         { return std::string(Info.param.name); });

// The player opens the skills below a trade the server opened; a smaller window closes them for room.
// Back at the size he had, they come back into their own row below the trade: the trade keeps its row
// and no two widgets share one, which would lay one over the other.
TEST_F(SidebarColumnTest, AWidgetBackAtASizeThePlayerHadTakesItsOwnRowBelowATrade)
{
    openInAColumnOf(420, {E::BattleList, E::Vip});
    serverWindow("trade", true);
    settle();
    toggle(E::Skills, 0);
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "2", "trade", "0"}))
        << describe(Before);
    layOutColumns(250);
    const TColumnState Small = settle();
    ASSERT_GT(Small.waiting.front(), 0u) << "the skills did not wait for room: " << describe(Small);
    layOutColumns(420);
    EXPECT_EQ(describe(settle()), describe(Before));
    std::set<int> rows;
    for (const QQuickItem* pItem : m_pSidebarManager->sidebars().front()->shownWidgetItems())
    {
        EXPECT_TRUE(rows.insert(pItem->property("identifier").toInt()).second)
            << nameOf(pItem) << " shares row " << pItem->property("identifier").toInt();
    }
}

// A run of window sizes that ends at the size it began at: the columns' heights it gives, the content
// heights the options give the skills, the battle list and the VIP list, and the column's height
// before and after the run. The battle list, the VIP list and the skills open in that order.
struct TSizeRun
{
    const char* name = "";
    int skills = 100;
    int battleList = 116;
    int vip = 80;
    int start = 0;
    std::vector<int> sizes;
};

void PrintTo(const TSizeRun& Run, std::ostream* pOut)
{
    *pOut << Run.name;
}

class ASizeRunOfTheWindow : public SidebarColumnTest, public ::testing::WithParamInterface<TSizeRun>
{
};

// Whatever sizes come between, the column shows at the end what it showed at the start: the widgets,
// their order, their heights and what each grows back to. The options keep the player's heights and
// layout, and a logout and login and a restart show that column again.
TEST_P(ASizeRunOfTheWindow, EndsWithTheColumnThePlayerHadThereAndKeepsWhatHeSet)
{
    const TSizeRun& Run = GetParam();
    openInAColumnOf(Run.start, {E::BattleList, E::Vip, E::Skills}, Run.skills, Run.battleList, Run.vip);
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "2", "0"})) << describe(Before);
    const std::string SavedBefore = describeSaved();
    std::string path = std::to_string(Run.start);
    for (const int Size : Run.sizes)
    {
        layOutColumns(Size);
        path += " -> " + std::to_string(Size) + ": " + describe(settle());
    }
    layOutColumns(Run.start);
    expectKeptThroughALogoutAndARestart(
        Before, SavedBefore, {{E::Skills, Run.skills}, {E::BattleList, Run.battleList}, {E::Vip, Run.vip}},
        Run.start, path);
}

// The skills open last, shrinking themselves and the VIP list for room. With 320 pixels of panels
// above the widgets, 280, 540 and 240 stand for windows of 600, 860 and 560 pixels: at 240 the column
// closes the skills, the two above keep the heights the player set, and at 280 the room below them
// is less than the skills need at their smallest. The VIP list at 90 (109 with its header) is shrunk
// to 58 for the skills to fit at the start.
INSTANTIATE_TEST_SUITE_P(
    Column, ASizeRunOfTheWindow,
    ::testing::Values(
        TSizeRun{"GrowThenShrinkBelowTheStartAndBack", 100, 116, 80, 260, {520, 200}},
        TSizeRun{"ShrinkThenGrowAboveTheStartAndBack", 100, 116, 80, 260, {200, 520}},
        TSizeRun{"GrowAndShrinkBelowWithRoomAtTheStart", 100, 116, 80, 300, {560, 240}},
        TSizeRun{"GrowThenShrinkBelowTheStartByLessThanTheSkillsNeedAndBack", 100, 116, 80, 280, {540, 240}},
        TSizeRun{"VipShrunkToItsSmallestGrowThenShrinkBelow", 100, 116, 90, 250, {510, 190}},
        TSizeRun{"VipShrunkToItsSmallestShrinkThenGrowAbove", 100, 116, 90, 250, {190, 510}},
        TSizeRun{
            "SkillsAtTheirSmallestTwoRoundsThroughLowAndHigh", 100, 116, 80, 240, {600, 180, 700, 150, 260}},
        TSizeRun{"AWalkUpAndDownInSmallSteps", 100, 116, 80, 260, {270, 290, 250, 230, 245, 280}}),
    [](const ::testing::TestParamInfo<TSizeRun>& Info) { return std::string(Info.param.name); });

// The battle list, the VIP list and the skills in a column of a window of 800 x 600; the server opens
// a window that takes the column, closing all three for room. A taller window brings them back beside
// it, taller than they showed, and the size the player had shows the window alone again. Whoever
// closes the window then, the player with its close button or the world, the column is the one the
// player had there: the three at the heights they showed, saved so, and so after a logout and login
// and after a restart.
struct TWindowClosedAfterASizeRun
{
    const char* name = "";
    const char* window = "";
    bool byThePlayer = false;
};

void PrintTo(const TWindowClosedAfterASizeRun& Case, std::ostream* pOut)
{
    *pOut << Case.name;
}

class AServerWindowClosedAfterASizeRun : public SidebarColumnTest,
                                         public ::testing::WithParamInterface<TWindowClosedAfterASizeRun>
{
};

TEST_P(AServerWindowClosedAfterASizeRun, LeavesTheColumnThePlayerHadThere)
{
    const TWindowClosedAfterASizeRun& Case = GetParam();
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills}, 100, 136, 80);
    const TColumnState Before = settle();
    ASSERT_EQ(namesIn(Before.shown.front()), (std::vector<std::string>{"1", "2", "0"})) << describe(Before);
    const std::string SavedBefore = describeSaved();
    serverWindow(Case.window, true, 20);
    const TColumnState Opened = settle();
    ASSERT_GT(Opened.waiting.front(), 0u) << "the window closed none for room: " << describe(Opened);
    layOutColumns(540);
    const TColumnState Grown = settle();
    ASSERT_EQ(Grown.waiting.front(), 0u) << "not all came back beside the window: " << describe(Grown);
    layOutColumns(250);
    const TColumnState Back = settle();
    ASSERT_EQ(describe(Back), describe(Opened));
    if (Case.byThePlayer)
    {
        ASSERT_NO_FATAL_FAILURE(quelm::test::clickFrameButton(serverWindowItem(Case.window), "closeButton"));
        settle();
    }
    // The world confirms the player's close.
    serverWindow(Case.window, false);
    expectKeptThroughALogoutAndARestart(
        Before, SavedBefore, {{E::Skills, 100}, {E::BattleList, 136}, {E::Vip, 80}}, 250,
        "with the window: " + describe(Opened) + "; grown: " + describe(Grown));
}

INSTANTIATE_TEST_SUITE_P(
    Column, AServerWindowClosedAfterASizeRun,
    ::testing::Values(TWindowClosedAfterASizeRun{"TheWorldClosesTheTrade", "trade", false},
                      TWindowClosedAfterASizeRun{"ThePlayerClosesTheTrade", "trade", true},
                      TWindowClosedAfterASizeRun{"TheWorldClosesTheShopkeepersTrade", "npctrade", false},
                      TWindowClosedAfterASizeRun{"ThePlayerClosesTheShopkeepersTrade", "npctrade", true},
                      TWindowClosedAfterASizeRun{"TheWorldClosesAContainer", "c7", false},
                      TWindowClosedAfterASizeRun{"ThePlayerClosesAContainer", "c7", true}),
    [](const ::testing::TestParamInfo<TWindowClosedAfterASizeRun>& Info)
    { return std::string(Info.param.name); });

// The shopkeeper's trade takes the column of the battle list, the VIP list and the skills, as above,
// with runs of window sizes before it comes, while it is open and after it goes, each run ending at
// the size the player had: whoever closes it, the column ends as the player had it there. A note the
// column takes at a height before the trade came, and one it takes while the trade is open, each
// shows again what stood at that height then, and the trade's own note stays at the height it came
// at.
struct TSizesAroundAServerWindow
{
    const char* name = "";
    std::vector<int> before;
    std::vector<int> whileOpen;
    std::vector<int> after;
    bool byThePlayer = false;
};

void PrintTo(const TSizesAroundAServerWindow& Case, std::ostream* pOut)
{
    *pOut << Case.name;
}

class SizesAroundAServerWindow : public SidebarColumnTest,
                                 public ::testing::WithParamInterface<TSizesAroundAServerWindow>
{
};

TEST_P(SizesAroundAServerWindow, EndWithTheColumnThePlayerHadThere)
{
    const TSizesAroundAServerWindow& Case = GetParam();
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills}, 100, 136, 80);
    const TColumnState Before = settle();
    const std::string SavedBefore = describeSaved();
    std::string path;
    const auto resize = [&](const std::vector<int>& Sizes)
    {
        for (const int Size : Sizes)
        {
            layOutColumns(Size);
            path += " -> " + std::to_string(Size) + ": " + describe(settle());
        }
    };
    resize(Case.before);
    serverWindow("npctrade", true);
    const TColumnState Opened = settle();
    ASSERT_GT(Opened.waiting.front(), 0u) << "the trade closed none for room: " << describe(Opened);
    path += "; the trade opens: " + describe(Opened);
    resize(Case.whileOpen);
    if (Case.byThePlayer)
    {
        ASSERT_NO_FATAL_FAILURE(quelm::test::clickFrameButton(serverWindowItem("npctrade"), "closeButton"));
        settle();
    }
    serverWindow("npctrade", false);
    path += "; the trade closes: " + describe(settle());
    resize(Case.after);
    expectKeptThroughALogoutAndARestart(Before, SavedBefore,
                                        {{E::Skills, 100}, {E::BattleList, 136}, {E::Vip, 80}}, 250, path);
}

INSTANTIATE_TEST_SUITE_P(
    Column, SizesAroundAServerWindow,
    ::testing::Values(
        TSizesAroundAServerWindow{"OpenThroughAGrowAndBackToTheGrownSize", {}, {540, 600, 540}, {250}, true},
        TSizesAroundAServerWindow{
            "OpenThroughAGrowAndBackToTheGrownSizeClosedByTheWorld", {}, {540, 600, 540}, {250}, false},
        TSizesAroundAServerWindow{
            "ClosedWhileGrownThenBackThroughASizeNotedBeforeIt", {540, 250}, {600}, {540, 250}},
        TSizesAroundAServerWindow{"ClosedByThePlayerWhileGrownThenBackThroughASizeNotedBeforeIt",
                                  {540, 250},
                                  {600},
                                  {540, 250},
                                  true}),
    [](const ::testing::TestParamInfo<TSizesAroundAServerWindow>& Info)
    { return std::string(Info.param.name); });

// While the window changes its state the column closes nothing, however small it becomes: one that
// comes back meanwhile to a height it noted keeps the note, and shows it again once its checks are
// on again.
TEST_F(SidebarColumnTest, ANotedHeightTheWindowComesBackToWhileItChangesItsStateClosesNothingUntilItIsDone)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills}, 100, 136, 80);
    serverWindow("npctrade", true);
    const TColumnState Opened = settle();
    ASSERT_GT(Opened.waiting.front(), 0u) << "the trade closed none for room: " << describe(Opened);
    layOutColumns(540);
    const TColumnState Grown = settle();
    ASSERT_EQ(Grown.waiting.front(), 0u) << "not all came back beside the trade: " << describe(Grown);
    m_pSidebarManager->setTriggerCheckBoundsEnabled(false);
    layOutColumns(250);
    QCoreApplication::processEvents();
    EXPECT_EQ(namesIn(columnState().shown.front()), namesIn(Grown.shown.front()))
        << "a widget closed while the window changed its state";
    m_pSidebarManager->setTriggerCheckBoundsEnabled(true);
    EXPECT_EQ(describe(settle()), describe(Opened));
}

// The window grows; while it then changes its state it passes through the size the player had and
// goes back to the grown one before the column can make room: what the column showed there meanwhile
// did not fit, and the size the player had shows his column again later all the same.
TEST_F(SidebarColumnTest, ASizeTheWindowPassesThroughWhileItChangesItsStateKeepsThePlayersColumnThere)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills}, 100, 136, 80);
    const TColumnState Before = settle();
    layOutColumns(540);
    const TColumnState Grown = settle();
    m_pSidebarManager->setTriggerCheckBoundsEnabled(false);
    layOutColumns(250);
    QCoreApplication::processEvents();
    layOutColumns(540);
    QCoreApplication::processEvents();
    m_pSidebarManager->setTriggerCheckBoundsEnabled(true);
    const TColumnState Again = settle();
    layOutColumns(250);
    EXPECT_EQ(describe(settle()), describe(Before))
        << "grown: " << describe(Grown) << "; after the change: " << describe(Again);
}

class SidebarColumnSequenceTest : public SidebarColumnTest, public ::testing::WithParamInterface<TSequence>
{
};

TEST_P(SidebarColumnSequenceTest, TheColumnIsWhatThePlayerMadeOfIt)
{
    const unsigned Seed = GetParam().seed;
    const int Steps = GetParam().steps;
    const bool SecondMix = GetParam().mix >= 1;
    // The third mix adds runs of window sizes that end at the size they began at; the fourth lets
    // them go on while the server's windows stay open, which the player or the world closes later.
    const bool Walks = GetParam().mix >= 2;
    const bool WalksBesideWindows = GetParam().mix == 3;
    std::mt19937 random(Seed);
    const auto pick = [&random](int Low, int High)
    { return std::uniform_int_distribution<int>(Low, High)(random); };
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    m_PlayerHeights = {{E::BattleList, 116}, {E::Vip, 80}, {E::Skills, 100}, {E::Prey, 60}};
    setContentHeights(100, 116, 80);
    auto prey = m_pOptions->preyWidgetOptions();
    prey.contentHeight = 60;
    m_pOptions->setPreyWidgetOptions(prey);
    saveLayout({});
    int columnHeight = 420;
    startWithTheGamesKinds(columnHeight);
    const std::array<E, 5> Kinds{E::BattleList, E::Vip, E::Skills, E::Prey, E::UnjustifiedPoints};
    TColumnState state = settle();
    // What later steps undo: the server's windows open, by name, and "grow" while the column is grown.
    std::set<std::string> pending;
    // The server's windows open, in the order they came.
    std::vector<std::string> windows;
    // The height the column grew from.
    std::optional<int> grownFrom;
    // The first step of a run that later steps undo, the state before it and what was pending then:
    // once exactly that is pending again, with no step of the player between, the state is that one
    // again. A run ends unseen when a step undoes something pending before it began.
    struct TRun
    {
        std::string name;
        int step = 0;
        TColumnState before;
        std::set<std::string> pending;
        // The most windows and grows pending at once within it.
        std::size_t most = 0;
        // The columns' height before it.
        int columnHeight = 0;
    };
    std::vector<TRun> runs;
    // The step of the grow the column shrinks back from.
    int grewAt = -1;
    // The runs a window closed within that were open around them: each column keeps its own runs, so
    // one whose windows and those around it all went within the step may show its column as it was
    // before it, though the state is not compared for the other columns.
    std::vector<TRun> endedThisStep;
    // The runs that ended while the column stood taller than they found it: the column shows what
    // stood before such a run once it is back at that height and the windows that came after the
    // run have gone, however many steps later.
    std::vector<TRun> endedWhileGrown;
    // The runs a shrink back ended unseen while their own window stays open, because the grow around
    // them went with a step of the player's: when that window closes, what the run closed for room
    // comes back as it showed before the run.
    std::map<std::string, TColumnState> endedByTheShrink;
    std::vector<TColumnState> closedAfterTheShrink;
    // How many runs were compared, and the most windows any of them held at once.
    int compared = 0;
    std::size_t mostCompared = 0;
    // Each step and the state after it, for a failure's message.
    std::string history;
    // A window the server opens within a burst starts no run of its own: the state before it is never
    // shown.
    const auto begin = [&](const std::string& Name, int Step, const TColumnState& Before, bool StartsARun)
    {
        if (pending.count(Name) > 0)
        {
            return;
        }
        if (StartsARun)
        {
            runs.push_back(TRun{Name, Step, Before, pending, pending.size(), columnHeight});
        }
        pending.insert(Name);
        for (TRun& run : runs)
        {
            run.most = std::max(run.most, pending.size());
        }
    };
    const auto end = [&](const std::string& Name)
    {
        if (pending.erase(Name) == 0)
        {
            return;
        }
        if (const auto Unseen = endedByTheShrink.find(Name); Unseen != endedByTheShrink.end())
        {
            closedAfterTheShrink.push_back(Unseen->second);
            endedByTheShrink.erase(Unseen);
        }
        // A shrink back shows again what the column showed before the grow: the runs of the windows
        // that came while it was grown go on from that column.
        const auto Grow =
            std::find_if(runs.rbegin(), runs.rend(),
                         [&grewAt](const TRun& Run) { return Run.name == "grow" && Run.step == grewAt; });
        for (TRun& run : runs)
        {
            std::set<std::string> aroundIt = run.pending;
            aroundIt.erase(Name);
            // Only where no other window came between the grow and the run: the column from before the
            // grow does not show it.
            if (Name == "grow" && Grow != runs.rend() && run.pending.count(Name) > 0 &&
                run.step > Grow->step && aroundIt == Grow->pending)
            {
                run.before = Grow->before;
                run.columnHeight = Grow->columnHeight;
                run.pending = aroundIt;
            }
        }
        const auto Ends = std::stable_partition(
            runs.begin(), runs.end(), [&Name](const TRun& Run) { return Run.pending.count(Name) == 0; });
        if (Name == "grow" && Grow == runs.rend())
        {
            for (auto ended = Ends; ended != runs.end(); ++ended)
            {
                if (pending.count(ended->name) > 0)
                {
                    endedByTheShrink.emplace(ended->name, ended->before);
                }
            }
        }
        std::copy_if(Ends, runs.end(), std::back_inserter(endedWhileGrown),
                     [&columnHeight](const TRun& Run) { return columnHeight > Run.columnHeight; });
        std::move(Ends, runs.end(), std::back_inserter(endedThisStep));
        runs.erase(Ends, runs.end());
    };
    const auto expectUndone = [&](int Step, const std::string& Name)
    {
        // The column shows again the outermost run the player left alone: it is set last.
        std::sort(endedThisStep.begin(), endedThisStep.end(),
                  [](const TRun& Inner, const TRun& Outer) { return Inner.step > Outer.step; });
        for (const TRun& Ended : endedThisStep)
        {
            if (std::none_of(Ended.pending.begin(), Ended.pending.end(),
                             [&pending](const std::string& Open) { return pending.count(Open) > 0; }))
            {
                for (const auto& Column : Ended.before.shown)
                {
                    for (const TShown& Shown : Column)
                    {
                        m_HeightsBeforeARun[Shown.name] = Shown.height;
                    }
                }
            }
        }
        for (const TRun& Ended : endedWhileGrown)
        {
            if (Ended.columnHeight != columnHeight)
            {
                continue;
            }
            for (const auto& Column : Ended.before.shown)
            {
                for (const TShown& Shown : Column)
                {
                    m_HeightsBeforeARun.emplace(Shown.name, Shown.height);
                }
            }
        }
        for (const TColumnState& Was : closedAfterTheShrink)
        {
            for (const auto& Column : Was.shown)
            {
                for (const TShown& Shown : Column)
                {
                    m_HeightsBeforeARun.emplace(Shown.name, Shown.height);
                }
            }
        }
        closedAfterTheShrink.clear();
        for (auto run = runs.begin(); run != runs.end();)
        {
            if (run->pending != pending)
            {
                ++run;
                continue;
            }
            ++compared;
            mostCompared = std::max(mostCompared, run->most - run->pending.size());
            // What the run closed for room comes back as it showed before the run.
            for (const auto& Column : run->before.shown)
            {
                for (const TShown& Shown : Column)
                {
                    m_HeightsBeforeARun[Shown.name] = Shown.height;
                }
            }
            std::string outer;
            for (const std::string& Pending : run->pending)
            {
                outer += " " + Pending;
            }
            EXPECT_EQ(describe(state), describe(run->before))
                << "seed " << Seed << ", step " << Step << ": " << Name << " after " << run->name
                << " at step " << run->step
                << (outer.empty() ? std::string() : ", while open or grown:" + outer);
            run = runs.erase(run);
        }
    };
    const auto openWindow = [&](const std::string& Name, int Step, bool StartsARun)
    {
        if (Name[0] == 'c')
        {
            const auto Container = static_cast<std::uint8_t>(std::stoi(Name.substr(1)));
            if (std::find(m_OpenContainers.begin(), m_OpenContainers.end(), Container) ==
                m_OpenContainers.end())
            {
                serverWindow(Name, true, pick(1, 20));
            }
        }
        else
        {
            serverWindow(Name, true);
        }
        if (std::find(windows.begin(), windows.end(), Name) == windows.end())
        {
            windows.push_back(Name);
        }
        begin(Name, Step, state, StartsARun);
    };
    const auto closeWindow = [&](const std::string& Name)
    {
        serverWindow(Name, false);
        windows.erase(std::remove(windows.begin(), windows.end(), Name), windows.end());
        end(Name);
    };
    // The session ends: the game window's controllers learn it in the client's order, and the world
    // forgets the windows it had open, which a real server closes at a logout.
    const auto endTheSession = [&]
    {
        m_pWidgetsManager->setGameSession(nullptr);
        m_pContainers->setGameSession(nullptr);
        for (const std::string& Window : std::vector<std::string>(windows))
        {
            closeWindow(Window);
        }
    };
    // The height a run of window sizes left, while it goes on over several steps.
    std::optional<int> walkFrom;
    // A size the run passes through: what the widgets show there is what they last showed, which
    // those the column closes there come back at.
    const auto resizeTo = [&](int Height, std::string& Name, bool PassedThrough)
    {
        columnHeight = std::max(Height, 150);
        layOutColumns(columnHeight);
        state = settle();
        Name += " " + std::to_string(columnHeight);
        for (const auto& Column : PassedThrough ? state.shown : std::vector<std::vector<TShown>>{})
        {
            for (const TShown& Shown : Column)
            {
                if (Shown.maximized)
                {
                    m_LastShownHeights[Shown.name] = Shown.height;
                }
            }
        }
    };
    // A run of window sizes, as one step that ends where it began (a grow, a shrink below the start
    // and back; a shrink, a grow above the start and back; any sizes and back), or one that leaves the
    // size and goes on over later steps until one comes back to it. No server window is open in it.
    const auto walk = [&](int Step)
    {
        std::string name;
        if (walkFrom)
        {
            if (pick(0, 1) == 0)
            {
                name = "the window goes on to";
                resizeTo(pick(150, 700), name, false);
                return name;
            }
            name = "the window comes back to";
            resizeTo(*std::exchange(walkFrom, std::nullopt), name, false);
            end("walk");
            expectUndone(Step, name);
            return name;
        }
        const int From = columnHeight;
        begin("walk", Step, state, true);
        const int Shape = pick(0, 3);
        if (Shape == 3)
        {
            walkFrom = From;
            name = "the window leaves " + std::to_string(From) + " for";
            resizeTo(pick(150, 700), name, false);
            return name;
        }
        name = Shape == 0   ? "the window grows, shrinks below the start and comes back:"
               : Shape == 1 ? "the window shrinks, grows above the start and comes back:"
                            : "the window walks and comes back:";
        if (Shape == 0)
        {
            resizeTo(From + pick(20, 400), name, true);
            resizeTo(From - pick(10, 200), name, true);
        }
        else if (Shape == 1)
        {
            resizeTo(From - pick(10, 200), name, true);
            resizeTo(From + pick(20, 400), name, true);
        }
        else
        {
            for (int size = pick(2, 6); size > 0; --size)
            {
                resizeTo(pick(150, 700), name, true);
            }
        }
        resizeTo(From, name, false);
        end("walk");
        expectUndone(Step, name);
        return name;
    };
    for (int step = 0; step < Steps; ++step)
    {
        const TColumnState Before = state;
        endedThisStep.clear();
        closedAfterTheShrink.clear();
        std::vector<E> actedOn;
        // A step of the player's that changed the columns the runs show, besides the widgets he acted on.
        bool playerStepped = false;
        std::vector<std::string> came;
        std::string name;
        int kind = 0;
        if (SecondMix)
        {
            // Step kinds and their weights in a hundred. While the server's windows are open, every
            // other step is one of the server's or the window's, so that runs of windows often end
            // before the player steps in.
            using TMix = std::array<std::pair<int, int>, 14>;
            constexpr TMix WithWalks{{{0, 14},
                                      {2, 6},
                                      {3, 4},
                                      {4, 10},
                                      {5, 12},
                                      {6, 4},
                                      {7, 4},
                                      {8, 14},
                                      {10, 12},
                                      {11, 3},
                                      {12, 6},
                                      {13, 5},
                                      {14, 6}}};
            constexpr TMix Any{{{0, 14},
                                {2, 6},
                                {3, 4},
                                {4, 12},
                                {5, 3},
                                {6, 4},
                                {7, 4},
                                {8, 18},
                                {10, 15},
                                {11, 3},
                                {12, 6},
                                {13, 6},
                                {14, 5}}};
            constexpr TMix Server{{{4, 10}, {6, 6}, {7, 4}, {8, 20}, {10, 35}, {13, 5}, {14, 20}}};
            constexpr TMix WithWalksBesideWindows{{{0, 14},
                                                   {2, 6},
                                                   {3, 4},
                                                   {4, 8},
                                                   {5, 14},
                                                   {6, 4},
                                                   {7, 4},
                                                   {8, 14},
                                                   {10, 9},
                                                   {11, 3},
                                                   {12, 6},
                                                   {13, 5},
                                                   {14, 4},
                                                   {15, 5}}};
            constexpr TMix ServerWithWalks{
                {{4, 10}, {5, 15}, {6, 5}, {7, 3}, {8, 15}, {10, 20}, {13, 5}, {14, 12}, {15, 15}}};
            const bool ServersTurn = !windows.empty() && pick(0, 1) == 0;
            const TMix& Mix = WalksBesideWindows ? (ServersTurn ? ServerWithWalks : WithWalksBesideWindows)
                              : ServersTurn      ? Server
                              : Walks            ? WithWalks
                                                 : Any;
            int roll = pick(0, 99);
            for (const auto& [Kind, Weight] : Mix)
            {
                kind = Kind;
                if (roll < Weight)
                {
                    break;
                }
                roll -= Weight;
            }
        }
        else
        {
            // After a server window opens, its closing comes next as often as any other step.
            kind = pick(0, 12);
            kind = kind == 12 ? 0 : kind;
            if (!windows.empty() && pick(0, 2) == 0)
            {
                kind = 10;
            }
        }
        // While a run of window sizes goes on, the window's steps and the server's openings go on
        // with it.
        if (walkFrom && (kind == 4 || kind == 8 || kind == 9 || kind == 13))
        {
            kind = 5;
        }
        switch (kind)
        {
        case 0:
        case 1:
        {
            E Type = Kinds[static_cast<std::size_t>(pick(0, 4))];
            // Mostly one that is not open, so that the column is often full.
            for (int tries = 0; tries < 3 && m_pWidgetsManager->openWidget(Type) != nullptr; ++tries)
            {
                Type = Kinds[static_cast<std::size_t>(pick(0, 4))];
            }
            name = "toggle " + std::to_string(static_cast<int>(Type));
            toggle(Type, 0);
            actedOn.push_back(Type);
            state = settle();
            break;
        }
        case 2:
        {
            const int By = pick(-60, 60);
            name = "drag the bottom widget by " + std::to_string(By);
            playerStepped = dragBottomWidget(state, By);
            state = settle();
            for (const TShown& Shown : state.shown.front())
            {
                const bool Below = std::find(m_BelowTheDrag.begin(), m_BelowTheDrag.end(), Shown.name) !=
                                   m_BelowTheDrag.end();
                if (Below && Shown.maximized)
                {
                    m_OpeningHeights[Shown.name] = std::max(Shown.height, Shown.growBackTo);
                }
            }
            m_BelowTheDrag.clear();
            break;
        }
        case 3:
        {
            name = "move";
            const auto& Column = state.shown.front();
            if (Column.size() >= 2)
            {
                const auto Upper = static_cast<std::size_t>(pick(0, static_cast<int>(Column.size()) - 2));
                const auto UpperType = typeNamed(Column[Upper].name);
                const auto LowerType = typeNamed(Column[Upper + 1].name);
                if (UpperType && LowerType)
                {
                    QQuickItem* pUpper = shownItem(*UpperType);
                    QQuickItem* pLower = shownItem(*LowerType);
                    const int UpperRow = pUpper->property("identifier").toInt();
                    // As the player's free drag of the lower one over the upper one's top half swaps
                    // them, wherever the layout has them yet.
                    pLower->setProperty("allowFreeDrag", true);
                    QMetaObject::invokeMethod(pUpper, "swapWidgetsPostionWith",
                                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(pLower)),
                                              Q_ARG(QVariant, true));
                    pLower->setProperty("allowFreeDrag", false);
                    EXPECT_EQ(pLower->property("identifier").toInt(), UpperRow) << "the drag swapped nothing";
                    actedOn = {*UpperType, *LowerType};
                    playerStepped = true;
                }
            }
            state = settle();
            break;
        }
        case 4:
        {
            if (grownFrom)
            {
                name = "shrink back to " + std::to_string(*grownFrom);
                columnHeight = *grownFrom;
                grownFrom.reset();
                layOutColumns(columnHeight);
                end("grow");
                state = settle();
                break;
            }
            const int By = pick(20, 500);
            name = "grow by " + std::to_string(By);
            begin("grow", step, state, true);
            grewAt = step;
            grownFrom = columnHeight;
            columnHeight += By;
            layOutColumns(columnHeight);
            state = settle();
            break;
        }
        case 5:
        {
            if (Walks && (walkFrom || windows.empty() || WalksBesideWindows))
            {
                name = walk(step);
                break;
            }
            columnHeight = pick(220, 600);
            name = "resize to " + std::to_string(columnHeight);
            playerStepped = true;
            grownFrom.reset();
            pending.erase("grow");
            layOutColumns(columnHeight);
            state = settle();
            break;
        }
        case 6:
        case 7:
        {
            const bool WindowsOpen = !windows.empty();
            if (WindowsOpen && !SecondMix)
            {
                // The first mix drew its later steps without these.
                name = "nothing";
                break;
            }
            const TColumnState Began = state;
            std::optional<QSignalSpy> hidden;
            if (kind == 6)
            {
                name = "logout and login";
                endTheSession();
                m_LoggedOut = true;
                settle();
                m_LoggedOut = false;
                m_pWidgetsManager->setGameSession(m_Replay.session());
                hidden.emplace(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden);
                m_pContainers->setGameSession(m_Replay.session());
            }
            else
            {
                name = "restart";
                if (WindowsOpen)
                {
                    // The exit ends the session first.
                    endTheSession();
                }
                else
                {
                    m_pWidgetsManager->saveOpenWidgets();
                }
                m_pWidgetsManager.reset();
                m_pOptions->saveToJsonFile();
                m_pOptions->loadFromJsonFile();
                startWithTheGamesKinds(columnHeight);
                hidden.emplace(m_pWidgetsManager.get(), &TSidebarWidgetsManager::widgetHidden);
                // The column's notes went with the client.
                endedWhileGrown.clear();
                endedByTheShrink.clear();
                // The column's note of the grow went with the client, and those of the sizes it left.
                if (grownFrom || walkFrom)
                {
                    grownFrom.reset();
                    walkFrom.reset();
                    pending.erase("grow");
                    pending.erase("walk");
                    runs.clear();
                }
            }
            state = settle();
            EXPECT_EQ(hidden->count(), 0) << "seed " << Seed << ", step " << step << ": " << name
                                          << ": a widget opened and closed at the login";
            if (!WindowsOpen)
            {
                EXPECT_EQ(describe(state), describe(Began))
                    << "seed " << Seed << ", step " << step << ": " << name;
            }
            expectUndone(step, name);
            break;
        }
        case 8:
        case 9:
        {
            // The server opens a trade, an NPC's trade or a container; an open one stays as it is.
            const int Window = pick(0, 4);
            name = Window == 0 ? "trade" : "npctrade";
            if (Window >= 2)
            {
                name = "c" + std::to_string(pick(0, 5));
            }
            if (std::find(windows.begin(), windows.end(), name) == windows.end())
            {
                came.push_back(name);
            }
            openWindow(name, step, true);
            name = "the server opens " + name;
            state = settle();
            break;
        }
        case 10:
        {
            if (windows.empty())
            {
                name = "nothing";
                break;
            }
            const std::string Window =
                windows[static_cast<std::size_t>(pick(0, static_cast<int>(windows.size()) - 1))];
            closeWindow(Window);
            name = "the server closes " + Window;
            state = settle();
            expectUndone(step, name);
            break;
        }
        case 11:
        {
            if (m_pSidebarManager->sidebars().size() < 2)
            {
                name = "open a second column";
                m_pSidebarManager->openAdditionalSidebar();
                state = settle();
                // The columns there were stay as they were: a run that ends shows them as before it,
                // beside the new one as it is, empty, at the height the run began at.
                for (TRun& run : runs)
                {
                    TColumnState& Was = run.before;
                    for (std::size_t column = Was.shown.size(); column < state.shown.size(); ++column)
                    {
                        Was.shown.push_back(state.shown[column]);
                        Was.free.push_back(state.free[column] - columnHeight + run.columnHeight);
                        Was.waiting.push_back(state.waiting[column]);
                    }
                    for (std::size_t column = Was.order.size(); column < state.order.size(); ++column)
                    {
                        Was.order.push_back(state.order[column]);
                    }
                }
            }
            else
            {
                name = "close the second column";
                // Closing a column that shows and keeps nothing changes none the runs show: they go on
                // beside it, as they went on beside a column opened while they ran.
                const bool Empty =
                    state.shown.back().empty() && state.order.back().empty() && state.waiting.back() == 0;
                playerStepped = !Empty;
                if (Empty)
                {
                    for (TRun& run : runs)
                    {
                        TColumnState& Was = run.before;
                        const std::size_t Left = state.shown.size() - 1;
                        Was.shown.resize(std::min(Was.shown.size(), Left));
                        Was.free.resize(std::min(Was.free.size(), Left));
                        Was.waiting.resize(std::min(Was.waiting.size(), Left));
                        Was.order.resize(std::min(Was.order.size(), Left));
                    }
                }
                for (const auto& Shown : state.shown.back())
                {
                    if (const auto Type = typeNamed(Shown.name))
                    {
                        actedOn.push_back(*Type);
                    }
                }
                for (const E Type : state.order.back())
                {
                    actedOn.push_back(Type);
                }
                // The windows of the server's it shows close with it, and the server confirms that.
                std::vector<std::string> closedWithIt;
                for (const auto& Shown : state.shown.back())
                {
                    if (!typeNamed(Shown.name))
                    {
                        closedWithIt.push_back(Shown.name);
                    }
                }
                m_pSidebarManager->closeLeftMostSidebar();
                settle();
                for (const std::string& Window : closedWithIt)
                {
                    closeWindow(Window);
                }
            }
            state = settle();
            break;
        }
        case 12:
        {
            // The player minimises one of his widgets, or maximises a minimised one.
            std::vector<std::pair<E, bool>> shown;
            for (const auto& Column : state.shown)
            {
                for (const TShown& Shown : Column)
                {
                    if (const auto Type = typeNamed(Shown.name))
                    {
                        shown.emplace_back(*Type, Shown.maximized);
                    }
                }
            }
            if (shown.empty())
            {
                name = "nothing";
                break;
            }
            const auto [Type, Maximized] =
                shown[static_cast<std::size_t>(pick(0, static_cast<int>(shown.size()) - 1))];
            name = (Maximized ? "minimise " : "maximise ") + std::to_string(static_cast<int>(Type));
            // Through the frame's button, which tells the column that the player changed it.
            quelm::test::clickFrameButton(shownItem(Type), Maximized ? "minButton" : "maxButton");
            actedOn.push_back(Type);
            state = settle();
            break;
        }
        case 13:
        {
            // A burst: up to 40 containers the server opens at once, before the column lays out one.
            std::vector<int> free;
            for (int container = 0; container < 64; ++container)
            {
                if (std::find(windows.begin(), windows.end(), "c" + std::to_string(container)) ==
                    windows.end())
                {
                    free.push_back(container);
                }
            }
            std::shuffle(free.begin(), free.end(), random);
            const auto Count = static_cast<std::size_t>(pick(2, 40));
            free.resize(std::min(free.size(), Count));
            name = "the server opens a burst of " + std::to_string(free.size()) + ":";
            for (std::size_t opened = 0; opened < free.size(); ++opened)
            {
                const std::string Window = "c" + std::to_string(free[opened]);
                name += " " + Window;
                came.push_back(Window);
                openWindow(Window, step, opened == 0);
            }
            state = settle();
            break;
        }
        case 14:
        {
            // The server closes all its windows at once, or some of them, in any order.
            if (windows.empty())
            {
                name = "nothing";
                break;
            }
            std::vector<std::string> closing = windows;
            std::shuffle(closing.begin(), closing.end(), random);
            if (pick(0, 1) == 0)
            {
                closing.resize(static_cast<std::size_t>(pick(1, static_cast<int>(closing.size()))));
            }
            name = "the server closes at once";
            for (const std::string& Window : closing)
            {
                name += " " + Window;
                closeWindow(Window);
            }
            state = settle();
            expectUndone(step, name);
            break;
        }
        case 15:
        {
            // The player closes one of the server's windows the column shows with its close button, and
            // the world confirms it: the window goes as the world's own close takes it.
            std::vector<std::string> shownWindows;
            for (const std::string& Window : windows)
            {
                if (const QQuickItem* pItem = serverWindowItem(Window);
                    pItem != nullptr && pItem->isVisible())
                {
                    shownWindows.push_back(Window);
                }
            }
            if (shownWindows.empty())
            {
                name = "nothing";
                break;
            }
            const std::string Window =
                shownWindows[static_cast<std::size_t>(pick(0, static_cast<int>(shownWindows.size()) - 1))];
            quelm::test::clickFrameButton(serverWindowItem(Window), "closeButton");
            settle();
            closeWindow(Window);
            name = "the player closes " + Window;
            state = settle();
            expectUndone(step, name);
            break;
        }
        }
        // The player's own steps: nothing before them is undone by a later step. Opening a column, or a
        // step that finds nothing to act on, changes none of those the runs show.
        if (!actedOn.empty() || playerStepped)
        {
            runs.clear();
            endedWhileGrown.clear();
            endedByTheShrink.clear();
        }
        for (const E Type : actedOn)
        {
            came.push_back(std::to_string(static_cast<int>(Type)));
        }
        expectTheColumnIsThePlayers(state, Before, actedOn, came,
                                    "seed " + std::to_string(Seed) + ", step " + std::to_string(step) + ": " +
                                        name + " -> " + describe(state));
        history += "\n" + std::to_string(step) + ": " + name + " -> " + describe(state);
        if (HasFailure())
        {
            ADD_FAILURE() << "the steps of seed " << Seed << ":" << history;
            return;
        }
    }
    RecordProperty("runsCompared", compared);
    RecordProperty("mostWindowsInAComparedRun", static_cast<int>(mostCompared));
}

// The first three seeds, then those that once failed, each up to the step that failed: in the first mix
// of steps, then in the second, then in the third, with runs of window sizes, then in the fourth, with
// the server's windows open through them.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SidebarColumnSequenceTest,
    ::testing::Values(
        TSequence{1, 45}, TSequence{2, 45}, TSequence{3, 45}, TSequence{100, 49}, TSequence{107, 76},
        TSequence{108, 87}, TSequence{109, 55}, TSequence{110, 34}, TSequence{116, 60}, TSequence{153, 32},
        TSequence{301, 70}, TSequence{302, 44}, TSequence{306, 90}, TSequence{307, 43}, TSequence{308, 71},
        TSequence{310, 42}, TSequence{507, 74}, TSequence{617, 38}, TSequence{1075, 24}, TSequence{1190, 72},
        TSequence{1227, 26}, TSequence{2001, 40, 1}, TSequence{2002, 51, 1}, TSequence{2010, 89, 1},
        TSequence{2011, 20, 1}, TSequence{2012, 52, 1}, TSequence{2046, 66, 1}, TSequence{2067, 23, 1},
        TSequence{2033, 75, 1}, TSequence{1016, 86}, TSequence{1031, 60}, TSequence{1058, 50},
        TSequence{1104, 62}, TSequence{1128, 49}, TSequence{1161, 48}, TSequence{1162, 26},
        TSequence{1244, 44}, TSequence{1272, 55}, TSequence{1286, 41}, TSequence{1292, 48},
        TSequence{1067, 43}, TSequence{1076, 11}, TSequence{1078, 85}, TSequence{1085, 87},
        TSequence{1097, 85}, TSequence{1099, 36}, TSequence{1147, 72}, TSequence{2061, 72, 1},
        TSequence{2182, 51, 1}, TSequence{2188, 47, 1}, TSequence{1129, 11}, TSequence{1141, 57},
        TSequence{1192, 77}, TSequence{1200, 82}, TSequence{1212, 21}, TSequence{1254, 70},
        TSequence{1278, 82}, TSequence{1285, 54}, TSequence{2225, 18, 1}, TSequence{2269, 76, 1},
        TSequence{2277, 6, 1}, TSequence{1038, 62}, TSequence{1082, 67}, TSequence{2036, 46, 1},
        TSequence{2088, 30, 1}, TSequence{2102, 27, 1}, TSequence{2114, 67, 1}, TSequence{2124, 50, 1},
        TSequence{2131, 21, 1}, TSequence{2158, 53, 1}, TSequence{2184, 22, 1}, TSequence{2237, 88, 1},
        TSequence{2290, 49, 1}, TSequence{1047, 86}, TSequence{1151, 80}, TSequence{2049, 90, 1},
        TSequence{2225, 86, 1}, TSequence{2227, 69, 1}, TSequence{4170, 50, 1}, TSequence{5051, 41, 1},
        TSequence{5146, 73, 1}, TSequence{5185, 78, 1}, TSequence{5240, 53, 1}, TSequence{6076, 67},
        TSequence{6152, 20}, TSequence{5122, 41, 1}, TSequence{9223, 69, 1}, TSequence{9211, 71, 1},
        TSequence{15128, 52, 1}, TSequence{18011, 82}, TSequence{40034, 102}, TSequence{40645, 70},
        TSequence{41107, 39, 1}, TSequence{41560, 143, 1}, TSequence{51285, 51, 1}, TSequence{52289, 176, 1},
        TSequence{51501, 115, 1}, TSequence{51524, 61, 1}, TSequence{50630, 69}, TSequence{53612, 146},
        TSequence{16, 18, 2}, TSequence{66, 30, 2}, TSequence{72, 35, 2}, TSequence{94, 33, 2},
        TSequence{117, 39, 2}, TSequence{90, 51, 2}, TSequence{86, 75, 2}, TSequence{360, 97, 2},
        TSequence{473, 97, 2}, TSequence{40, 34, 3}, TSequence{93, 43, 3}, TSequence{108, 38, 3},
        TSequence{7, 42, 3}, TSequence{46, 37, 3}, TSequence{75, 14, 3}, TSequence{158, 7, 3}));

// More seeds on demand, as QUELM_SEQUENCE_SWEEP="first last steps mix": none otherwise.
std::vector<TSequence> sweptSequences()
{
    std::vector<TSequence> sequences;
    unsigned first = 0;
    unsigned last = 0;
    int steps = 0;
    int mix = 0;
    const QByteArray Sweep = qgetenv("QUELM_SEQUENCE_SWEEP");
    if (std::sscanf(Sweep.constData(), "%u %u %d %d", &first, &last, &steps, &mix) == 4)
    {
        for (unsigned seed = first; seed <= last; ++seed)
        {
            sequences.push_back(TSequence{seed, steps, mix});
        }
    }
    return sequences;
}

INSTANTIATE_TEST_SUITE_P(Sweep, SidebarColumnSequenceTest, ::testing::ValuesIn(sweptSequences()));
