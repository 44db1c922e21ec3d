// Opening, closing and restoring the optional sidebar widgets, with stand-in kinds on the real
// widget frame, the layout's round trip through clientoptions.json, and the real kinds in a column
// that changes its height.
#include "gamewindow/sidebarwidgetsmanager.h"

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
#include "support/logcollector.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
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
        // Shown, so that the columns are laid out and report their room.
        EXPECT_TRUE(m_Environment.showWindow(1000, 800));
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pGameWindow->setWidth(1000);
        m_pContainer = new QQuickItem(m_pGameWindow);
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
        auto skills = m_pOptions->skillsWidgetOptions();
        skills.contentHeight = Skills;
        m_pOptions->setSkillsWidgetOptions(skills);
        auto battleList = m_pOptions->battleListWidgetOptions();
        battleList.contentHeight = BattleList;
        m_pOptions->setBattleListWidgetOptions(battleList);
        auto vip = m_pOptions->vipWidgetOptions();
        vip.contentHeight = Vip;
        m_pOptions->setVipWidgetOptions(vip);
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
    // waits until the layout is the expected one, and a few frames more for any that should not come.
    void settleUntilLayoutIs(const TLayout& Expected)
    {
        EXPECT_TRUE(quelm::test::waitUntil(
            [&]
            {
                QCoreApplication::processEvents();
                m_Environment.waitForFrames(1, 5000);
                return layout() == Expected;
            },
            5000));
        for (int frame = 0; frame < 4; ++frame)
        {
            QCoreApplication::processEvents();
            EXPECT_TRUE(m_Environment.waitForFrames(1, 5000));
        }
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

// The column is a function of what the player did, not of the path the window and the session took:
// random sequences of the player's steps (opens, closes, height drags, moves, a trade) and of the
// window's and the session's (grows and shrinks, logouts and logins, restarts) on the real column and
// widget kinds, each checked for what the player sees:
// - a grow and a shrink back, a logout and login and a restart show the same column: the widgets,
//   their order, their heights and the room below them;
// - the heights kept for each widget, in the options or in the widget, are those the player set;
// - no waiting widget would fit in the room below the column's widgets, and none has overtaken
//   another: what waits and what shows keep the player's order, but for the widget he just acted on.
// The player drags the bottom widget's edge only: a drag of another one sets the heights of those
// below it too.
// A seed and how many steps it runs.
using TSequence = std::pair<unsigned, int>;

class SidebarColumnSequenceTest : public SidebarWidgetsManagerTest,
                                  public ::testing::WithParamInterface<TSequence>
{
protected:
    static constexpr int Header = 19;
    using E = ESidebarWidget;

    struct TColumnState
    {
        std::vector<std::tuple<E, int, bool>> shown;
        std::vector<E> order;
        int free = 0;
        bool operator==(const TColumnState& Other) const
        {
            return std::tie(shown, order, free) == std::tie(Other.shown, Other.order, Other.free);
        }
    };

    static std::string describe(const TColumnState& State)
    {
        std::string text = "shown";
        for (const auto& [Type, Height, Maximized] : State.shown)
        {
            text += " " + std::to_string(static_cast<int>(Type)) + ":" + std::to_string(Height) +
                    (Maximized ? "" : "(min)");
        }
        text += "; order";
        for (const E Type : State.order)
        {
            text += " " + std::to_string(static_cast<int>(Type));
        }
        return text + "; free " + std::to_string(State.free);
    }

    void startWithTheGamesKinds(int ColumnHeight)
    {
        m_GamesKinds = true;
        start(ColumnHeight);
    }

    QQuickItem* shownItem(E Type) const
    {
        const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
        QQuickItem* pItem = pWidget != nullptr ? pWidget->widgetQuickItem() : nullptr;
        return pItem != nullptr && pItem->isVisible() ? pItem : nullptr;
    }

    TColumnState columnState()
    {
        TColumnState state;
        const TLayout Open = layout();
        for (const E Type : Open.at(0))
        {
            if (QQuickItem* pItem = shownItem(Type))
            {
                state.shown.emplace_back(Type, pItem->property("widgetHeight").toInt(),
                                         pItem->property("maximized").toBool());
                m_MinimumHeights[Type] = pItem->property("minHeight").toInt();
            }
        }
        if (!m_LoggedOut)
        {
            m_pWidgetsManager->saveOpenWidgets();
        }
        const TLayout Saved = m_pOptions->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar;
        state.order = Saved.empty() ? std::vector<E>{} : Saved.front();
        state.free = m_pSidebarManager->sidebars().front()->remainingHeight();
        return state;
    }

    // Until the column has stood still for a few frames.
    TColumnState settle()
    {
        TColumnState last = columnState();
        for (int frame = 0, still = 0; frame < 300 && still < 5; ++frame)
        {
            QCoreApplication::processEvents();
            EXPECT_TRUE(m_Environment.waitForFrames(1, 5000));
            const TColumnState Now = columnState();
            still = Now == last ? still + 1 : 0;
            last = Now;
        }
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

    // The player's heights are what the widgets keep and the options hold; what waits would not fit
    // below what shows; and the order is the one before but for the widgets the player acted on.
    void expectTheColumnIsThePlayers(const TColumnState& State, std::vector<E> Before, std::vector<E> ActedOn,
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
        if (State.order.size() > State.shown.size() && m_pSidebarManager->sidebars().front()->checksBounds())
        {
            const E Head = State.order[State.shown.size()];
            if (const auto Known = m_MinimumHeights.find(Head); Known != m_MinimumHeights.end())
            {
                EXPECT_LT(State.free, Known->second)
                    << Step << ": widget " << static_cast<int>(Head) << " waits beside room for it";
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
        EXPECT_EQ(without(State.order), without(std::move(Before))) << Step << ": the order changed";
    }

    bool anyShrunkForRoom() const
    {
        const TLayout Open = layout();
        for (const E Type : Open.at(0))
        {
            const QQuickItem* pItem = shownItem(Type);
            if (pItem != nullptr && (pItem->property("minimisedForRoom").toBool() ||
                                     pItem->property("heightBeforeShrinkingForRoom").toInt() >
                                         pItem->property("widgetHeight").toInt()))
            {
                return true;
            }
        }
        return false;
    }

    // The player drags the lower edge of the bottom widget by the given amount.
    void dragBottomWidget(const TColumnState& State, int By)
    {
        for (auto shown = State.shown.rbegin(); shown != State.shown.rend(); ++shown)
        {
            QQuickItem* pItem = shownItem(std::get<0>(*shown));
            if (pItem == nullptr || !std::get<2>(*shown))
            {
                continue;
            }
            QMetaObject::invokeMethod(pItem, "rememberStateBeforeResize", Q_ARG(QVariant, 0));
            QMetaObject::invokeMethod(pItem, "resizeHeight", Q_ARG(QVariant, true), Q_ARG(QVariant, By));
            // The unjustified points widget keeps no height of its own.
            if (std::get<0>(*shown) != E::UnjustifiedPoints)
            {
                m_PlayerHeights[std::get<0>(*shown)] =
                    m_pWidgetsManager->openWidget(std::get<0>(*shown))->keptContentHeight();
            }
            return;
        }
    }

    std::map<E, int> m_PlayerHeights;
    std::map<E, int> m_MinimumHeights;
    // Between a logout and the next login the saved layout is the one the logout saved.
    bool m_LoggedOut = false;
};

TEST_P(SidebarColumnSequenceTest, TheColumnIsWhatThePlayerMadeOfIt)
{
    const auto [Seed, Steps] = GetParam();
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
    for (int step = 0; step < Steps; ++step)
    {
        const std::vector<E> Before = state.order;
        std::vector<E> actedOn;
        std::string name;
        switch (pick(0, 7))
        {
        case 0:
        case 1:
        {
            const E Type = Kinds[static_cast<std::size_t>(pick(0, 4))];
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
            dragBottomWidget(state, By);
            state = settle();
            break;
        }
        case 3:
        {
            name = "move";
            if (state.shown.size() >= 2)
            {
                const auto Upper =
                    static_cast<std::size_t>(pick(0, static_cast<int>(state.shown.size()) - 2));
                QQuickItem* pUpper = shownItem(std::get<0>(state.shown[Upper]));
                QQuickItem* pLower = shownItem(std::get<0>(state.shown[Upper + 1]));
                const QVariant Place = pUpper->property("identifier");
                pUpper->setProperty("identifier", pLower->property("identifier"));
                pLower->setProperty("identifier", Place);
                actedOn = {std::get<0>(state.shown[Upper]), std::get<0>(state.shown[Upper + 1])};
            }
            state = settle();
            break;
        }
        case 4:
        {
            const int By = pick(20, 500);
            name = "grow by " + std::to_string(By) + " and shrink back";
            const TColumnState Began = state;
            layOutColumns(columnHeight + By);
            const TColumnState Tall = settle();
            expectTheColumnIsThePlayers(Tall, Before, {}, name + " (tall)");
            layOutColumns(columnHeight);
            state = settle();
            EXPECT_EQ(describe(state), describe(Began))
                << "seed " << Seed << ", step " << step << ": " << name;
            break;
        }
        case 5:
        {
            columnHeight = pick(250, 800);
            name = "resize to " + std::to_string(columnHeight);
            layOutColumns(columnHeight);
            state = settle();
            break;
        }
        case 6:
        {
            name = pick(0, 1) == 0 ? "logout and login" : "trade";
            const TColumnState Began = state;
            if (name == "trade")
            {
                m_pWidgetsManager->onPlayerTradeWidgetOpenRequest();
                settle();
                m_pWidgetsManager->onPlayerTradeWidgetCloseRequest();
                state = settle();
                break;
            }
            m_pWidgetsManager->setGameSession(nullptr);
            m_LoggedOut = true;
            settle();
            m_LoggedOut = false;
            m_pWidgetsManager->setGameSession(m_Replay.session());
            state = settle();
            EXPECT_EQ(describe(state), describe(Began))
                << "seed " << Seed << ", step " << step << ": " << name;
            break;
        }
        case 7:
        {
            name = "restart";
            const TColumnState Began = state;
            // The file keeps the order only: a widget that showed because a newcomer took the room
            // from those above it waits after a restart until the column has its room.
            const bool ShapedByANewcomer = anyShrunkForRoom();
            m_pWidgetsManager->saveOpenWidgets();
            m_pWidgetsManager.reset();
            m_pOptions->saveToJsonFile();
            m_pOptions->loadFromJsonFile();
            startWithTheGamesKinds(columnHeight);
            state = settle();
            if (!ShapedByANewcomer)
            {
                EXPECT_EQ(describe(state), describe(Began))
                    << "seed " << Seed << ", step " << step << ": " << name;
            }
            break;
        }
        }
        expectTheColumnIsThePlayers(state, Before, actedOn,
                                    "seed " + std::to_string(Seed) + ", step " + std::to_string(step) + ": " +
                                        name + " -> " + describe(state));
        if (HasFailure())
        {
            return;
        }
    }
}

// The first three seeds, then those that once failed, each up to the step that failed.
INSTANTIATE_TEST_SUITE_P(Seeds, SidebarColumnSequenceTest,
                         ::testing::Values(TSequence{1, 45}, TSequence{2, 45}, TSequence{3, 45},
                                           TSequence{100, 49}, TSequence{107, 76}, TSequence{108, 87},
                                           TSequence{109, 55}, TSequence{110, 34}, TSequence{116, 60},
                                           TSequence{153, 32}));
