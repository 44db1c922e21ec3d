// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// How a sidebar column keeps its claims through what the server opens and closes in it: runs of
// server windows of any length, a resize around one, the room held for waiting widgets and what the
// column minimised for room, through a logout and a restart too. The real column with the game's
// widget kinds, container windows and trades.
#include "gamewindow/sidebarwidgetsmanager.h"

#include "assetgenerator/generatedassets.h"
#include "columnwindow.h"
#include "config/clientoptions.h"
#include "container/containerprotocolmessagehandler.h"
#include "enteredworldreplay.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/draganddropcontroller.h"
#include "gamewindow/npctradecontroller.h"
#include "gamewindow/playertradecontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "gamewindow/sidebarwidgetkinds.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "settledcolumns.h"
#include "support/logcollector.h"
#include "support/servermessagescenarios.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

using quelm::gamewindow::EWidgetType;
using quelm::gamewindow::TSidebarManager;
using quelm::gamewindow::TSidebarWidgetControllerBase;
using quelm::gamewindow::TSidebarWidgetsManager;
using E = quelm::config::ESidebarWidget;

constexpr int Header = 19;

class SidebarColumnRoomTest : public ::testing::Test
{
protected:
    // What the player sees of a widget and what the column keeps for it.
    struct TShown
    {
        std::string name;
        int height = 0;
        bool maximized = true;
        bool minimisedForRoom = false;
        int maximizedHeight = 0;
        int heightToGrowBackTo = 0;
    };

    SidebarColumnRoomTest()
    {
        const quelm::test::TColumnWindow Window = quelm::test::makeColumnWindow(m_Environment);
        m_pGameWindow = Window.pGameWindow;
        m_pColumns = Window.pColumns;
        m_pOptions = m_Environment.makeClientOptions();
        m_pDragAndDrop = std::make_unique<quelm::gamewindow::TDragAndDropController>(m_pGameWindow, nullptr);
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), m_pDragAndDrop.get());
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    }

    ~SidebarColumnRoomTest() override
    {
        m_pContainers.reset();
        m_pWidgetsManager.reset();
        m_pSidebarManager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Environment.engine()->rootContext()->setContextProperty(
            QStringLiteral("quelmDragAndDropController"), nullptr);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The skills 100 high, the battle list 116 and the VIP list 80, as the options give them.
    void setContentHeights(int Skills, int BattleList, int Vip)
    {
        quelm::test::setWidgetContentHeights(*m_pOptions, Skills, BattleList, Vip);
    }

    // The client's managers with the game's kinds, in a game session, the column laid out at the height.
    void start(int ColumnHeight)
    {
        m_pContainers.reset();
        m_pWidgetsManager.reset();
        m_pSidebarManager = std::make_shared<TSidebarManager>(m_Environment.engine(), m_pColumns,
                                                              static_cast<QQuickItem*>(nullptr));
        layOutColumn(ColumnHeight);
        m_pWidgetsManager = std::make_unique<TSidebarWidgetsManager>(m_pSidebarManager, nullptr, m_pOptions,
                                                                     nullptr, m_pGameWindow);
        m_pWidgetsManager->setWidgetKind(EWidgetType::BattleList, quelm::gamewindow::battleListWidgetKind());
        m_pWidgetsManager->setWidgetKind(EWidgetType::Vip, quelm::gamewindow::vipWidgetKind());
        m_pWidgetsManager->setWidgetKind(EWidgetType::Skills, quelm::gamewindow::skillsWidgetKind());
        m_pWidgetsManager->setWidgetKind(EWidgetType::Prey, quelm::gamewindow::preyWidgetKind());
        QObject::connect(m_pWidgetsManager.get(), &TSidebarWidgetsManager::publishGameAction,
                         m_pWidgetsManager.get(), &TSidebarWidgetsManager::handleGameAction);
        m_pWidgetsManager->setGameSession(m_Replay.session());
        quelm::gamewindow::TSlotInteractionServices services;
        services.pOptions = m_pOptions;
        m_pContainers = std::make_unique<quelm::gamewindow::TContainerStorageController>(
            m_pSidebarManager, services, m_pGameWindow);
        m_pContainers->setGameSession(m_Replay.session());
    }

    void startWithTheVipListWaiting();

    // The player opens the widgets one after the other in a column of the given height.
    void openInAColumnOf(int ColumnHeight, std::initializer_list<E> Widgets)
    {
        setContentHeights(100, 116, 80);
        m_pOptions->setSidebarWidgetsManagerOptions({});
        start(ColumnHeight);
        for (const E Type : Widgets)
        {
            toggle(Type);
            settle();
        }
    }

    void layOutColumn(int Height)
    {
        m_pSidebarManager->sidebars().front()->sidebarItem()->setSize(QSizeF(176, Height));
    }

    void toggle(E Type)
    {
        m_pWidgetsManager->handleGameAction(
            std::make_shared<quelm::input::TGameActionToggleWidget>(static_cast<int>(Type), 0));
    }

    QQuickItem* item(E Type) const
    {
        const TSidebarWidgetControllerBase* pWidget = m_pWidgetsManager->openWidget(Type);
        return pWidget != nullptr ? pWidget->widgetQuickItem() : nullptr;
    }

    // "trade", "npctrade" or "c" and a container id, opened or closed by the server.
    void serverWindow(const std::string& Name, bool Open)
    {
        if (quelm::test::serverTradeWindow(*m_pWidgetsManager, Name, Open))
        {
            return;
        }
        const auto Id = static_cast<std::uint8_t>(std::stoi(Name.substr(1)));
        const auto pHandler = m_Replay.session()->getContainerProtocolMessageHandler();
        if (Open)
        {
            std::vector<quelm::protobuf::protocol::AppearanceInstance> objects(
                12, quelm::test::makeObject(quelm::assetgenerator::object::Ring));
            pHandler->handleContainerMessage(
                quelm::test::makeOpenContainer(Id, quelm::assetgenerator::object::Chest, "chest", 20, objects)
                    .GetExtension(quelm::protobuf::protocol::GameserverMessageContainer::extension));
        }
        else
        {
            pHandler->handleCloseContainerMessage(quelm::test::makeCloseContainer(Id).GetExtension(
                quelm::protobuf::protocol::GameserverMessageCloseContainer::extension));
        }
    }

    std::string nameOf(const QQuickItem* pItem) const
    {
        const QObject* pController = pItem->property("widgetController").value<QObject*>();
        for (const auto& [Type, Name] : {std::pair{E::BattleList, "battle"}, std::pair{E::Vip, "vip"},
                                         std::pair{E::Skills, "skills"}, std::pair{E::Prey, "prey"}})
        {
            if (item(Type) == pItem)
            {
                return Name;
            }
        }
        if (pController != nullptr && pController == m_pWidgetsManager->npcTradeWidget())
        {
            return "npctrade";
        }
        if (pController != nullptr && pController == m_pWidgetsManager->playerTradeWidget())
        {
            return "trade";
        }
        if (const auto* pContainer =
                qobject_cast<const quelm::gamewindow::TContainerController*>(pController))
        {
            return "c" + std::to_string(pContainer->containerId());
        }
        return "?";
    }

    std::vector<TShown> shown() const
    {
        std::vector<TShown> column;
        for (QQuickItem* pItem : m_pSidebarManager->sidebars().front()->shownWidgetItems())
        {
            column.push_back(TShown{
                nameOf(pItem), pItem->property("widgetHeight").toInt(), pItem->property("maximized").toBool(),
                pItem->property("minimisedForRoom").toBool(), pItem->property("maximizedHeight").toInt(),
                pItem->property("heightBeforeShrinkingForRoom").toInt()});
        }
        return column;
    }

    // A trade holds a column of 150 while the player opens the VIP list, 200 high: the column can
    // show the list only as its header. What the column then shows.
    std::string openTheVipListBelowATradeThatHoldsTheColumn()
    {
        setContentHeights(100, 116, 200);
        m_pOptions->setSidebarWidgetsManagerOptions({});
        start(150);
        serverWindow("trade", true);
        settle();
        toggle(E::Vip);
        return settle();
    }

    // A copy, so that nothing points into a column read that is gone by the next statement.
    std::optional<TShown> shownNamed(const std::string& Name)
    {
        const std::vector<TShown> Column = shown();
        const auto Found = std::find_if(Column.begin(), Column.end(),
                                        [&Name](const TShown& Shown) { return Shown.name == Name; });
        return Found != Column.end() ? std::optional<TShown>(*Found) : std::nullopt;
    }

    // Everything the player sees of the column and everything it keeps: each widget's height, its
    // state and by whom, the heights it grows back to, the free room and the waiting count.
    std::string describe()
    {
        std::string text;
        for (const TShown& Shown : shown())
        {
            text += Shown.name + ":" + std::to_string(Shown.height) + (Shown.maximized ? "" : "(min") +
                    (Shown.maximized          ? ""
                     : Shown.minimisedForRoom ? " for room "
                                              : " ") +
                    (Shown.maximized ? "" : std::to_string(Shown.maximizedHeight) + ")") +
                    (Shown.heightToGrowBackTo > 0 ? "<" + std::to_string(Shown.heightToGrowBackTo) : "") +
                    " ";
        }
        const auto& pColumn = m_pSidebarManager->sidebars().front();
        return text + "free " + std::to_string(pColumn->remainingHeight()) + ", waiting " +
               std::to_string(m_pSidebarManager->waitingWidgets(0));
    }

    // The server opens the window and closes it again: the column is the one the window found.
    void expectTheWindowToLeaveTheColumnAsItFoundIt(const std::string& Window, const std::string& Context)
    {
        const std::string Before = settle();
        serverWindow(Window, true);
        const std::string Open = settle();
        ASSERT_NE(Open, Before) << Window << " took no room";
        serverWindow(Window, false);
        EXPECT_EQ(settle(), Before) << Context << " with " << Open;
    }

    // The player drags the lower edge of the widget by the amount.
    static void dragLowerEdge(QQuickItem* pWidget, int By)
    {
        QMetaObject::invokeMethod(pWidget, "rememberStateBeforeResize", Q_ARG(QVariant, 0));
        QMetaObject::invokeMethod(pWidget, "resizeHeight", Q_ARG(QVariant, true), Q_ARG(QVariant, By));
    }

    std::string settle()
    {
        EXPECT_TRUE(quelm::test::waitUntilColumnsAreAtRest(*m_pSidebarManager, m_Environment.window()))
            << "the column never came to rest: " << describe();
        return describe();
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    quelm::test::TEnteredWorldReplay m_Replay;
    QQuickItem* m_pGameWindow = nullptr;
    QQuickItem* m_pColumns = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<quelm::gamewindow::TDragAndDropController> m_pDragAndDrop;
    std::shared_ptr<TSidebarManager> m_pSidebarManager;
    std::unique_ptr<TSidebarWidgetsManager> m_pWidgetsManager;
    std::unique_ptr<quelm::gamewindow::TContainerStorageController> m_pContainers;
};

// The battle list at its height, the skills at their smallest and the VIP list waiting, as a run of
// server windows finds them.
void SidebarColumnRoomTest::startWithTheVipListWaiting()
{
    setContentHeights(100, 116, 80);
    quelm::config::TSidebarWidgetsManagerOptions Layout;
    Layout.openWidgetsOrderPerSidebar = {{E::BattleList, E::Skills, E::Vip}};
    Layout.shownWidgetsPerSidebar = {0};
    m_pOptions->setSidebarWidgetsManagerOptions(Layout);
    start(135 + 57);
}

// The battle list at its height and the skills at their smallest, with the VIP list waiting for
// room: a run of server windows that come and go in any order, however many and however they
// overlap, with no step of the player between, ends with the column it began with.
struct TRun
{
    const char* name;
    // Each step opens ("+") or closes ("-") a window, or lets the column come to rest (".").
    std::vector<std::string> steps;
};

class ARunOfServerWindows : public SidebarColumnRoomTest, public ::testing::WithParamInterface<TRun>
{
};

TEST_P(ARunOfServerWindows, LeavesTheColumnAsItWas)
{
    startWithTheVipListWaiting();
    const std::string Before = settle();
    ASSERT_EQ(shown().size(), 2u) << Before;
    ASSERT_EQ(m_pSidebarManager->waitingWidgets(0), 1u) << Before;
    for (const std::string& Step : GetParam().steps)
    {
        if (Step == ".")
        {
            settle();
            continue;
        }
        serverWindow(Step.substr(1), Step[0] == '+');
    }
    EXPECT_EQ(settle(), Before) << GetParam().name;
}

// The opens in a row, then the closes in a shuffled order; at rest after each step, after the opens
// only, or not before the end.
enum class ERest
{
    AfterEachStep,
    AfterTheOpens,
    AtTheEnd
};

std::vector<std::string> burstOfContainers(int Count, unsigned Seed, ERest Rest)
{
    std::vector<std::string> opens;
    std::vector<std::string> closes;
    for (int id = 0; id < Count; ++id)
    {
        opens.push_back("+c" + std::to_string(id));
        closes.push_back("-c" + std::to_string(id));
    }
    std::mt19937 random(Seed);
    std::shuffle(closes.begin(), closes.end(), random);
    std::vector<std::string> steps;
    for (const auto& Step : opens)
    {
        steps.push_back(Step);
        if (Rest == ERest::AfterEachStep)
        {
            steps.emplace_back(".");
        }
    }
    if (Rest == ERest::AfterTheOpens)
    {
        steps.emplace_back(".");
    }
    for (const auto& Step : closes)
    {
        steps.push_back(Step);
        if (Rest == ERest::AfterEachStep)
        {
            steps.emplace_back(".");
        }
    }
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Column, ARunOfServerWindows,
    ::testing::Values(
        TRun{"nested", {"+trade", ".", "+c3", ".", "-c3", ".", "-trade"}},
        TRun{"interleaved",
             {"+trade", ".", "+c3", ".", "-trade", ".", "+npctrade", ".", "-c3", ".", "-npctrade"}},
        TRun{"the first below a newer one goes first", {"+c1", ".", "+c2", ".", "-c1", ".", "-c2"}},
        TRun{"the same id again", {"+c4", "-c4", "+c4", "+trade", "-c4", "-trade"}},
        TRun{"forty in a shuffled order", burstOfContainers(40, 7, ERest::AfterEachStep)},
        TRun{"twenty closed in one read", burstOfContainers(20, 3, ERest::AfterTheOpens)},
        TRun{"255 in one read", burstOfContainers(255, 11, ERest::AtTheEnd)}),
    [](const ::testing::TestParamInfo<TRun>& Info)
    {
        std::string name = Info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char Letter) { return !std::isalnum(Letter); }, '_');
        return name;
    });

// A grow, a window the server opens, a shrink back: what the grow gave is taken back before anything
// is closed for room, so that no widget of the player's stands taller than before the grow; a
// container then makes its room by going to wait itself, as the bottom one, and the player's widgets
// stay, while a trade, which never goes for room, takes its room from those above it. Once the window
// goes, the column is the one before the grow. A grow too small for the window makes the window close
// one of the player's widgets in the grown column already: the shrink back brings it back to its
// place before the window takes its room again. From a column with the VIP list waiting, what the
// window shrank cannot grow back by the column's own rules while the list waits.
struct TResize
{
    const char* window;
    bool playersWidgetsStay;
    int grownHeight = 510;
    bool vipListWaiting = false;
};

class AResizeAroundAServerWindow : public SidebarColumnRoomTest, public ::testing::WithParamInterface<TResize>
{
protected:
    int columnHeight() const { return GetParam().vipListWaiting ? 135 + 57 : 220; }

    // The column before the grow.
    std::string begin()
    {
        if (GetParam().vipListWaiting)
        {
            startWithTheVipListWaiting();
        }
        else
        {
            openInAColumnOf(columnHeight(), {E::BattleList, E::Vip, E::Skills});
        }
        return settle();
    }

    // The grow, the server's window and the shrink back: the column grown with the window in it and
    // the column shrunk back.
    std::pair<std::string, std::string> growOpenAndShrinkBack()
    {
        layOutColumn(GetParam().grownHeight);
        settle();
        serverWindow(GetParam().window, true);
        std::string grown = settle();
        layOutColumn(columnHeight());
        return {grown, settle()};
    }
};

TEST_P(AResizeAroundAServerWindow, TakesBackWhatTheGrowGaveFirstAndEndsWithTheColumnBeforeTheGrow)
{
    const std::string Before = begin();
    const std::vector<TShown> Players = shown();
    ASSERT_EQ(Players.size(), GetParam().vipListWaiting ? 2u : 3u) << Before;
    const auto [Grown, Shrunk] = growOpenAndShrinkBack();
    for (const TShown& Player : Players)
    {
        const std::optional<TShown> Now = shownNamed(Player.name);
        EXPECT_TRUE(Now.has_value() || !GetParam().playersWidgetsStay)
            << Player.name << " was closed: " << Shrunk << "; grown: " << Grown << "; before: " << Before;
        EXPECT_LE(Now.has_value() ? Now->height : 0, Player.height)
            << Player.name << " keeps what the grow gave: " << Shrunk;
    }
    serverWindow(GetParam().window, false);
    EXPECT_EQ(settle(), Before) << "grown: " << Grown << "; shrunk back: " << Shrunk;
}

// The same, but the session ends while the window stands in the column shrunk back: the next start
// shows the column from before the grow.
TEST_P(AResizeAroundAServerWindow, ThenARestartShowsTheColumnBeforeTheGrow)
{
    const std::string Before = begin();
    const auto [Grown, Shrunk] = growOpenAndShrinkBack();
    m_pWidgetsManager->setGameSession(nullptr);
    m_pContainers->setGameSession(nullptr);
    serverWindow(GetParam().window, false);
    m_pOptions->saveToJsonFile();
    m_pOptions->loadFromJsonFile();
    start(columnHeight());
    EXPECT_EQ(settle(), Before) << "grown: " << Grown << "; shrunk back: " << Shrunk;
}

INSTANTIATE_TEST_SUITE_P(Column, AResizeAroundAServerWindow,
                         ::testing::Values(TResize{"c3", true}, TResize{"trade", false},
                                           TResize{"npctrade", false}, TResize{"c3", true, 250},
                                           TResize{"trade", false, 250}, TResize{"npctrade", false, 250},
                                           TResize{"c3", true, 230, true}, TResize{"trade", false, 230, true},
                                           TResize{"npctrade", false, 230, true}),
                         [](const ::testing::TestParamInfo<TResize>& Info)
                         {
                             return std::string(Info.param.window) +
                                    (Info.param.grownHeight < 510 ? "InAGrowTooSmallForIt" : "") +
                                    (Info.param.vipListWaiting ? "WithTheVipListWaiting" : "");
                         });

// A run of server windows that ended while the column stood taller than it found it waits for the
// shrink back; a window that opens and closes meanwhile, at the new height, still leaves the column
// as it found it.
TEST_F(SidebarColumnRoomTest,
       AWindowThatComesAndGoesWhileAnEndedRunWaitsForTheShrinkBackLeavesTheColumnAsItWas)
{
    startWithTheVipListWaiting();
    settle();
    serverWindow("c1", true);
    settle();
    layOutColumn(135 + 57 + 38);
    settle();
    serverWindow("c1", false);
    ASSERT_NO_FATAL_FAILURE(expectTheWindowToLeaveTheColumnAsItFoundIt("c5", "after the run of c1"));
}

// The player minimises the VIP list while a trade is open: that is his change, which the column keeps
// when the trade goes, rather than show what it showed before the trade.
TEST_F(SidebarColumnRoomTest, AWidgetThePlayerMinimisesWhileAServerWindowIsOpenStaysMinimisedWhenItGoes)
{
    openInAColumnOf(250, {E::BattleList, E::Vip, E::Skills});
    serverWindow("trade", true);
    settle();
    ASSERT_NE(item(E::Vip), nullptr) << describe();
    ASSERT_NO_FATAL_FAILURE(quelm::test::clickFrameButton(item(E::Vip), "minButton"));
    settle();
    serverWindow("trade", false);
    const std::string After = settle();
    ASSERT_NE(item(E::Vip), nullptr) << After;
    EXPECT_FALSE(item(E::Vip)->property("maximized").toBool()) << After;
}

// A step of the player's inside a run of server windows ends what the column noted before the run,
// even one that leaves every widget as it was: he minimises the battle list and maximises it again
// while a trade stands in the column. Once the trade goes, the column's own rules bring back what it
// closed, and the battle list stays at the height his step left it, rather than the column showing
// again what it showed before the trade. Without his step the column shows that again.
TEST_F(SidebarColumnRoomTest, AStepOfThePlayersInsideARunEndsWhatTheColumnNotedBeforeIt)
{
    for (const bool PlayerSteps : {false, true})
    {
        SCOPED_TRACE(PlayerSteps ? "the player minimises and maximises the battle list" : "no step");
        startWithTheVipListWaiting();
        const std::string Before = settle();
        serverWindow("trade", true);
        const std::string Open = settle();
        ASSERT_TRUE(shownNamed("battle").has_value()) << Open;
        if (PlayerSteps)
        {
            ASSERT_NO_FATAL_FAILURE(quelm::test::clickFrameButton(item(E::BattleList), "minButton"));
            settle();
            ASSERT_NO_FATAL_FAILURE(quelm::test::clickFrameButton(item(E::BattleList), "maxButton"));
        }
        const std::string Stepped = settle();
        ASSERT_TRUE(shownNamed("battle").has_value()) << Stepped;
        const int BattleAfterTheStep = shownNamed("battle")->height;
        serverWindow("trade", false);
        const std::string After = settle();
        if (!PlayerSteps)
        {
            EXPECT_EQ(After, Before) << "with " << Open;
            continue;
        }
        ASSERT_TRUE(shownNamed("battle").has_value()) << After;
        EXPECT_EQ(shownNamed("battle")->height, BattleAfterTheStep)
            << "the column showed again what it noted before the player's step: " << After
            << "; stepped: " << Stepped << "; before: " << Before;
        EXPECT_TRUE(shownNamed("skills").has_value()) << "what the trade closed did not come back: " << After;
    }
}

// A column full of containers, some waiting, grows a little. A trade comes and closes the bottom one
// for room, a container comes below the trade and closes the next, and the trade goes: the one it
// closed comes back below the newer container. The shrink back gives it its row from before the grow
// again, above the newer one, which then goes to wait itself as the bottom one; once that closes, the
// column is the one before the grow.
TEST_F(SidebarColumnRoomTest, TheShrinkBackGivesAWidgetThatCameBackDuringTheGrowItsRowAgain)
{
    openInAColumnOf(250, {});
    for (int id = 1; id <= 6; ++id)
    {
        serverWindow("c" + std::to_string(id), true);
        settle();
    }
    const auto rowsNow = [this]
    {
        std::vector<std::string> rows;
        for (const TShown& Shown : shown())
        {
            rows.push_back(Shown.name);
        }
        return rows;
    };
    const std::string Before = settle();
    const std::vector<std::string> Rows = rowsNow();
    ASSERT_GE(Rows.size(), 3u) << Before;
    layOutColumn(300);
    settle();
    serverWindow("trade", true);
    settle();
    serverWindow("c9", true);
    settle();
    serverWindow("trade", false);
    const std::string CameBack = settle();
    ASSERT_EQ(shown().back().name, Rows[2]) << "no container came back below the newer one: " << CameBack;
    layOutColumn(250);
    const std::string Shrunk = settle();
    const std::vector<std::string> ShrunkRows = rowsNow();
    ASSERT_GE(ShrunkRows.size(), 3u) << Shrunk;
    EXPECT_EQ(std::vector<std::string>(ShrunkRows.begin(), ShrunkRows.begin() + 3),
              std::vector<std::string>(Rows.begin(), Rows.begin() + 3))
        << Shrunk << "; before the shrink back: " << CameBack;
    serverWindow("c9", false);
    EXPECT_EQ(settle(), Before) << "shrunk back: " << Shrunk;
}

// Two runs of server windows, one inside the other, end in one read, with a step of the player's
// inside the outer one: he closes its container, which the server has not confirmed yet, and takes
// the room it leaves for the battle list. The inner run, a trade that came after his step, ends
// with the column it came into.
TEST_F(SidebarColumnRoomTest, NestedRunsThatEndInOneReadShowTheInnerOneThePlayerLeftAlone)
{
    startWithTheVipListWaiting();
    settle();
    serverWindow("c1", true);
    settle();
    ASSERT_NE(m_pContainers->containerWidget(1), nullptr) << describe();
    ASSERT_NO_FATAL_FAILURE(
        quelm::test::clickFrameButton(m_pContainers->containerWidget(1)->widgetQuickItem(), "closeButton"));
    const std::string Closed = settle();
    ASSERT_FALSE(shownNamed("c1").has_value()) << Closed;
    dragLowerEdge(item(E::BattleList), m_pSidebarManager->sidebars().front()->remainingHeight());
    const std::string Before = settle();
    serverWindow("trade", true);
    const std::string Open = settle();
    ASSERT_NE(Open, Before) << "the trade took no room";
    serverWindow("c1", false);
    serverWindow("trade", false);
    EXPECT_EQ(settle(), Before) << "with " << Open << "; after the player closed the container: " << Closed;
}

// Two widgets wait, the first of them for more room than the column has; once the first is
// forgotten (its owner drops it, or all it waits with), the second is offered the room that was there
// all along, as soon as the queue changes: the column offers it at its next turn, and no change of its
// room has to come first. The turns are counted, so that a head never offered fails at once.
TEST_F(SidebarColumnRoomTest, AWaitingWidgetIsOfferedTheRoomAsSoonAsTheOneAheadOfItIsForgotten)
{
    struct TRow
    {
        const char* name;
        bool allOfItsOwner;
    };
    for (const TRow Row : {TRow{"the one ahead", false}, TRow{"all its owner waits with", true}})
    {
        SCOPED_TRACE(Row.name);
        openInAColumnOf(300, {});
        int reopened = 0;
        const QObject OwnerAhead;
        const QObject Owner;
        TSidebarManager::TWaitingWidget First;
        First.pOwner = &OwnerAhead;
        First.key = 1;
        First.minimumHeight = 1000;
        First.reopen = [](quelm::gamewindow::TSidebarID) {};
        TSidebarManager::TWaitingWidget Second;
        Second.pOwner = &Owner;
        Second.key = 2;
        Second.minimumHeight = 57;
        Second.reopen = [&reopened](quelm::gamewindow::TSidebarID) { ++reopened; };
        m_pSidebarManager->keepWaiting(0, First, false);
        m_pSidebarManager->keepWaiting(0, Second, false);
        EXPECT_TRUE(quelm::test::waitUntil(
            [this]
            {
                QCoreApplication::processEvents();
                return !m_pSidebarManager->sidebars().front()->checksBounds() ||
                       quelm::test::columnsAreAtRest(*m_pSidebarManager);
            },
            120000));
        ASSERT_EQ(reopened, 0);
        Row.allOfItsOwner ? m_pSidebarManager->forgetAllWaitingOf(&OwnerAhead)
                          : m_pSidebarManager->forgetWaiting(&OwnerAhead, 1);
        for (int turn = 0; turn < 5 && reopened == 0; ++turn)
        {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(reopened, 1);
        m_pSidebarManager->forgetAllWaitingOf(&Owner);
    }
}

// A trade holds the column while the player opens the VIP list, which shows as a header: once the
// trade goes, the room holds the list at its smallest though not at its whole height. It is
// maximised at its smallest, keeping the player's height to grow back to.
TEST_F(SidebarColumnRoomTest, AWidgetMinimisedForRoomIsMaximisedAtItsSmallestOnceThatFits)
{
    const std::string Opened = openTheVipListBelowATradeThatHoldsTheColumn();
    ASSERT_TRUE(shownNamed("vip").has_value()) << Opened;
    ASSERT_TRUE(shownNamed("vip")->minimisedForRoom) << Opened;
    serverWindow("trade", false);
    const std::string Closed = settle();
    const std::optional<TShown> Vip = shownNamed("vip");
    ASSERT_TRUE(Vip.has_value()) << Closed;
    EXPECT_TRUE(Vip->maximized) << Closed;
    EXPECT_EQ(m_pWidgetsManager->openWidget(E::Vip)->keptContentHeight(), 200) << Closed;
}

// The VIP list shows as a header that the column minimised below a trade when the player logs out:
// it is saved as that header, with the height it is maximised to, so that the login shows what a
// restart shows, and no widget opens and closes at the login.
TEST_F(SidebarColumnRoomTest, AWidgetMinimisedForRoomIsSavedAsTheHeaderItShowed)
{
    setContentHeights(100, 116, 200);
    m_pOptions->setSidebarWidgetsManagerOptions({});
    start(150);
    toggle(E::BattleList);
    settle();
    serverWindow("trade", true);
    settle();
    toggle(E::Vip);
    const std::string Before = settle();
    ASSERT_TRUE(shownNamed("vip").has_value()) << Before;
    ASSERT_TRUE(shownNamed("vip")->minimisedForRoom) << Before;

    m_pWidgetsManager->setGameSession(nullptr);
    const auto Saved = m_pOptions->sidebarWidgetsManagerOptions();
    EXPECT_NE(std::find(Saved.minimisedWidgets.begin(), Saved.minimisedWidgets.end(), E::Vip),
              Saved.minimisedWidgets.end());
    ASSERT_EQ(Saved.shownWidgetHeights.count(E::Vip), 1u);
    EXPECT_EQ(Saved.shownWidgetHeights.at(E::Vip), 200 + Header) << "the height it is maximised to";
    settle();
    quelm::test::TLogCollector Log;
    m_pWidgetsManager->setGameSession(m_Replay.session());
    const std::string Login = settle();
    EXPECT_FALSE(Log.hasMessageWith({"closed"})) << "a widget opened and closed at the login: " << Login;
    EXPECT_EQ(m_pWidgetsManager->openWidget(E::Vip)->keptContentHeight(), 200) << Login;

    m_pWidgetsManager->setGameSession(nullptr);
    m_pOptions->setSidebarWidgetsManagerOptions(Saved);
    m_pOptions->saveToJsonFile();
    m_pOptions->loadFromJsonFile();
    start(150);
    EXPECT_EQ(settle(), Login) << "a restart shows what the login showed";
}

// The VIP list waits for room while its column is not shown (the game window before the world is
// entered): the column coming into sight is a change of its room, which the list is offered.
TEST_F(SidebarColumnRoomTest, AColumnThatComesIntoSightOffersItsRoomToTheWaitingWidgets)
{
    openInAColumnOf(400, {});
    m_pWidgetsManager->setGameSession(nullptr);
    m_pSidebarManager->sidebars().front()->sidebarItem()->setVisible(false);
    quelm::config::TSidebarWidgetsManagerOptions Layout;
    Layout.openWidgetsOrderPerSidebar = {{E::Vip}};
    m_pOptions->setSidebarWidgetsManagerOptions(Layout);
    m_pWidgetsManager->setGameSession(m_Replay.session());
    for (int turn = 0; turn < 10; ++turn)
    {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(item(E::Vip), nullptr) << "a column out of sight offers no room";
    m_pSidebarManager->sidebars().front()->sidebarItem()->setVisible(true);
    EXPECT_TRUE(quelm::test::waitUntil([this] { return item(E::Vip) != nullptr; }, 120000)) << describe();
}

// The VIP list shows as a header that the column minimised below a trade, and the column then closes
// it for room: when there is room again it comes back maximised, as the player left it.
TEST_F(SidebarColumnRoomTest, AWidgetMinimisedAndThenClosedForRoomComesBackMaximised)
{
    const std::string Minimised = openTheVipListBelowATradeThatHoldsTheColumn();
    ASSERT_TRUE(shownNamed("vip").has_value()) << Minimised;
    ASSERT_TRUE(shownNamed("vip")->minimisedForRoom) << Minimised;
    layOutColumn(150 - m_pSidebarManager->sidebars().front()->remainingHeight() - Header + 2);
    const std::string Low = settle();
    ASSERT_EQ(item(E::Vip), nullptr) << Low;
    layOutColumn(600);
    const std::string Tall = settle();
    ASSERT_TRUE(shownNamed("vip").has_value()) << Tall;
    EXPECT_TRUE(shownNamed("vip")->maximized) << Tall;
}

// A container the column closed for room, with the skills waiting behind it: it comes back at the
// height it showed at, not at the height it opens with, and leaves the room left for the skills.
TEST_F(SidebarColumnRoomTest, AContainerClosedForRoomComesBackAtTheHeightItShowed)
{
    openInAColumnOf(420, {E::BattleList});
    serverWindow("c1", true);
    settle();
    toggle(E::Skills);
    const std::string Three = settle();
    ASSERT_EQ(shown().size(), 3u) << Three;
    const int Battle = shownNamed("battle")->height;
    layOutColumn(Battle + 10);
    const std::string Low = settle();
    ASSERT_EQ(m_pSidebarManager->waitingWidgets(0), 2u) << Low;
    const int Used = Battle + 10 - m_pSidebarManager->sidebars().front()->remainingHeight();
    layOutColumn(Used + 57 + 20);
    const std::string Back = settle();
    const std::optional<TShown> Container = shownNamed("c1");
    ASSERT_TRUE(Container.has_value()) << Back;
    EXPECT_EQ(Container->height,
              m_pContainers->containerWidget(1)->widgetQuickItem()->property("minHeight").toInt())
        << Back;
}

// The player opened the VIP list below a trade; a container the server opens then closes the list for
// room, and goes again: the list is back below the trade, where the player put it.
TEST_F(SidebarColumnRoomTest, AWidgetThePlayerPutBelowATradeIsBackBelowItOnceAContainerGoes)
{
    // Each at its smallest, so that the container takes its room by closing the bottom one.
    setContentHeights(38, 38, 38);
    m_pOptions->setSidebarWidgetsManagerOptions({});
    start(500);
    toggle(E::BattleList);
    settle();
    serverWindow("trade", true);
    settle();
    toggle(E::Vip);
    settle();
    layOutColumn(500 - m_pSidebarManager->sidebars().front()->remainingHeight() + 3);
    const std::string Before = settle();
    std::vector<std::string> names;
    for (const TShown& Shown : shown())
    {
        names.push_back(Shown.name);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"battle", "trade", "vip"})) << Before;
    serverWindow("c1", true);
    const std::string Open = settle();
    ASSERT_EQ(item(E::Vip), nullptr) << Open;
    serverWindow("c1", false);
    EXPECT_EQ(settle(), Before);
}

// The battle list shows and the skills wait; a trade closes the battle list for room, and the player
// asks for the skills while the trade leaves no room even for a header, which puts them first in
// the queue. Once the trade goes, the skills he asked for come back ahead of what the trade closed.
TEST_F(SidebarColumnRoomTest, AWidgetThePlayerAsksForDuringATradeComesBackAheadOfWhatTheTradeClosed)
{
    openInAColumnOf(600, {});
    serverWindow("trade", true);
    settle();
    const int TradeSmallest =
        m_pWidgetsManager->playerTradeWidget()->widgetQuickItem()->property("minHeight").toInt();
    serverWindow("trade", false);
    settle();
    quelm::config::TSidebarWidgetsManagerOptions Layout;
    Layout.openWidgetsOrderPerSidebar = {{E::BattleList, E::Skills}};
    Layout.shownWidgetsPerSidebar = {0};
    m_pWidgetsManager->setGameSession(nullptr);
    layOutColumn(TradeSmallest + 10);
    m_pOptions->setSidebarWidgetsManagerOptions(Layout);
    m_pWidgetsManager->setGameSession(m_Replay.session());
    const std::string Before = settle();
    ASSERT_EQ(shown().size(), 1u) << Before;
    ASSERT_EQ(shown().front().name, "battle") << Before;
    ASSERT_EQ(m_pSidebarManager->waitingWidgets(0), 1u) << Before;
    serverWindow("trade", true);
    settle();
    toggle(E::Skills);
    const std::string Asked = settle();
    ASSERT_EQ(item(E::Skills), nullptr) << Asked;
    ASSERT_EQ(m_pSidebarManager->waitingWidgets(0), 2u) << Asked;
    serverWindow("trade", false);
    const std::string After = settle();
    ASSERT_FALSE(shown().empty()) << After;
    EXPECT_EQ(shown().front().name, "skills") << After;
}

// The session ends while a window of the server's stands in the column, which it shrank for room: the
// window goes with the session, so the next login, or the next start, shows the column from before
// the window.
struct TSessionEnd
{
    const char* window;
    bool restart;
    // The client shows the login screen over the game before the session ends.
    bool loginScreenFirst = false;
};

class ASessionThatEndsWithAServerWindowOpen : public SidebarColumnRoomTest,
                                              public ::testing::WithParamInterface<TSessionEnd>
{
};

TEST_P(ASessionThatEndsWithAServerWindowOpen, ShowsTheColumnFromBeforeTheWindowNextTime)
{
    const std::string Window = GetParam().window;
    startWithTheVipListWaiting();
    const std::string Before = settle();
    ASSERT_EQ(m_pSidebarManager->waitingWidgets(0), 1u) << Before;
    serverWindow(Window, true);
    const std::string Open = settle();
    ASSERT_NE(Open, Before) << "the window took no room";
    if (GetParam().loginScreenFirst)
    {
        m_pGameWindow->setVisible(false);
    }
    m_pWidgetsManager->setGameSession(nullptr);
    m_pContainers->setGameSession(nullptr);
    // A real server forgets the windows at the logout.
    serverWindow(Window, false);
    if (GetParam().restart)
    {
        m_pOptions->saveToJsonFile();
        m_pOptions->loadFromJsonFile();
        start(135 + 57);
    }
    else
    {
        m_pWidgetsManager->setGameSession(m_Replay.session());
        m_pContainers->setGameSession(m_Replay.session());
    }
    m_pGameWindow->setVisible(true);
    EXPECT_EQ(settle(), Before) << "with " << Open;
}

INSTANTIATE_TEST_SUITE_P(Column, ASessionThatEndsWithAServerWindowOpen,
                         ::testing::Values(TSessionEnd{"c1", false}, TSessionEnd{"c1", true},
                                           TSessionEnd{"trade", false}, TSessionEnd{"npctrade", true},
                                           TSessionEnd{"c1", true, true}),
                         [](const ::testing::TestParamInfo<TSessionEnd>& Info)
                         {
                             return std::string(Info.param.window) +
                                    (Info.param.restart ? "AndARestart" : "AndALogin") +
                                    (Info.param.loginScreenFirst ? "BehindTheLoginScreen" : "");
                         });

// A container the server closed inside a run and opens again by the same id is a window of its own:
// once it goes again, the column is the one it came into, while the run around it goes on. Each row
// is what the server opens first, container 1 among them.
TEST_F(SidebarColumnRoomTest, AContainerTheServerOpensAgainInsideARunLeavesTheColumnItCameInto)
{
    const std::vector<std::vector<std::string>> Runs{{"c5", "c1", "c2", "c3", "npctrade"},
                                                     {"trade", "npctrade", "c1", "c2"}};
    for (const auto& Run : Runs)
    {
        startWithTheVipListWaiting();
        settle();
        for (const std::string& Window : Run)
        {
            serverWindow(Window, true);
            settle();
        }
        serverWindow("c1", false);
        ASSERT_NO_FATAL_FAILURE(expectTheWindowToLeaveTheColumnAsItFoundIt("c1", Run.front() + "..."));
        for (const std::string& Window : Run)
        {
            serverWindow(Window, false);
        }
        settle();
    }
}

// The column grew and gave the skills back; the player drags them above the VIP list. Shrinking back
// closes for room from the bottom as the player now has it, and shows nothing from before his step.
TEST_F(SidebarColumnRoomTest, AWidgetThePlayerMovesAboveTheOthersAfterAGrowStaysAtTheShrinkBack)
{
    openInAColumnOf(135 + 99 + 119, {E::BattleList, E::Vip, E::Skills});
    layOutColumn(135 + 99 + 30);
    const std::string Low = settle();
    ASSERT_EQ(item(E::Skills), nullptr) << Low;
    layOutColumn(135 + 99 + 119);
    const std::string Grown = settle();
    ASSERT_NE(item(E::Skills), nullptr) << Grown;
    QQuickItem* pVip = item(E::Vip);
    QQuickItem* pSkills = item(E::Skills);
    const int VipRow = pVip->property("identifier").toInt();
    pSkills->setProperty("allowFreeDrag", true);
    QMetaObject::invokeMethod(pVip, "swapWidgetsPostionWith",
                              Q_ARG(QVariant, QVariant::fromValue<QObject*>(pSkills)), Q_ARG(QVariant, true));
    pSkills->setProperty("allowFreeDrag", false);
    ASSERT_EQ(pSkills->property("identifier").toInt(), VipRow) << "the drag swapped nothing";
    settle();
    layOutColumn(135 + 99 + 30);
    const std::string Shrunk = settle();
    ASSERT_NE(item(E::Skills), nullptr) << "the player's top widget was closed for room: " << Shrunk;
    EXPECT_EQ(item(E::Vip), nullptr) << "the bottom one stays: " << Shrunk;
}

// A grow, six containers the server opens, a shrink back: the containers are fitted into the column
// as it shows again what it showed before the grow, at once, not at the next change of its room.
TEST_F(SidebarColumnRoomTest, TheShrinkBackFitsInTheServerWindowsThatCameWhileTheColumnWasGrown)
{
    openInAColumnOf(220, {E::BattleList, E::Vip, E::Skills});
    settle();
    layOutColumn(900);
    settle();
    for (int id = 0; id < 6; ++id)
    {
        serverWindow("c" + std::to_string(id), true);
        settle();
    }
    layOutColumn(220);
    const std::string Shrunk = settle();
    int used = 0;
    for (const TShown& Shown : shown())
    {
        used += Shown.height;
    }
    EXPECT_LE(used, 220) << Shrunk;
    EXPECT_GE(m_pSidebarManager->waitingWidgets(0), 1u) << Shrunk;
}

} // namespace
