// The game screen's divider between the map and the chat in the client's real window: the player
// drags it with the mouse, and whatever sizes the window goes through afterwards, a size the player
// had shows the map and the chat at the heights he left them, and the stored map height stays his.
#include "config/clientoptions.h"
#include "config/graphicsoptions.h"
#include "gamewindow/gamewindowcontroller.h"
#include "gamewindow/mapwindowcontroller.h"
#include "input/eventfiltermanager.h"
#include "input/gameactionruleset.h"
#include "qmldocumentenvironment.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using quelm::gamewindow::TGameWindowController;
using quelm::gamewindow::TMapWindowController;

constexpr int PaneMargins = 2 * 5;

// What the player sees of the divider and what is stored of it.
struct TDividerLayout
{
    int mapHeight = 0;
    int chatHeight = 0;
    int storedMapHeight = 0;

    bool operator==(const TDividerLayout& Other) const
    {
        return mapHeight == Other.mapHeight && chatHeight == Other.chatHeight &&
               storedMapHeight == Other.storedMapHeight;
    }
    std::string describe() const
    {
        std::ostringstream text;
        text << "map " << mapHeight << ", chat " << chatHeight << ", stored " << storedMapHeight;
        return text.str();
    }
};

// The client's window with the game window's documents and the map's controller, as the client
// builds them, shown at a size with the game screen in it.
class TGameScreenInWindow
{
public:
    TGameScreenInWindow(quelm::test::TQmlDocumentEnvironment& Environment,
                        std::shared_ptr<quelm::config::TClientOptions> pOptions,
                        const std::shared_ptr<quelm::input::TEventFilterManager>& pFilters, QSize Size)
        : m_pOptions(std::move(pOptions)), m_pWindow(Environment.createClientWindow())
    {
        m_pGameWindow = std::make_unique<TGameWindowController>(
            nullptr, Environment.engine(), m_pOptions,
            quelm::test::TQmlDocumentEnvironment::placeholderOf(m_pWindow.get()), pFilters, QUrl());
        m_pGameWindow->createGameWindow();
        m_pGameWindow->createIngameScreen();
        m_pScreen = m_pGameWindow->gameWindowItem();
        m_pSplitView = m_pScreen->findChild<QQuickItem*>(QStringLiteral("mainFrame"));
        m_pPane = m_pScreen->findChild<QQuickItem*>(QStringLiteral("mapWindowPane"));
        m_pMapWindow = m_pPane->findChild<QQuickItem*>(QStringLiteral("mapWindow"));
        m_pLowerPane = m_pScreen->findChild<QQuickItem*>(QStringLiteral("gamewindowLowerPane"));
        m_pMapController = std::make_unique<TMapWindowController>(
            Environment.engine(), m_pPane, m_pOptions, std::make_shared<quelm::input::TGameActionRuleSet>());
        m_pWindow->resize(Size);
        m_pWindow->show();
        m_Shown = QTest::qWaitForWindowExposed(m_pWindow.get()) && resize(Size);
        m_pGameWindow->showIngameScreen();
        settle();
    }

    ~TGameScreenInWindow()
    {
        // The screen goes before the window that holds it, as in the client.
        m_pMapController.reset();
        delete m_pScreen;
        m_pGameWindow.reset();
    }

    bool shown() const { return m_Shown; }

    // The window at the size once the game screen has it and has laid itself out; false when it
    // does not come.
    bool resize(QSize Size)
    {
        m_pWindow->resize(Size);
        const bool Resized = quelm::test::waitUntil([&]() { return m_pScreen->size() == QSizeF(Size); });
        settle();
        return Resized;
    }

    // The player drags the divider with the mouse until the map window is the height, as far as
    // the window lets him.
    void dragDividerToMapHeight(int MapHeight)
    {
        QQmlListReference Handles(m_pSplitView, "__handles");
        const auto* pHandle = qobject_cast<QQuickItem*>(Handles.at(0));
        const QPoint Grip =
            pHandle->mapToScene(QPointF(pHandle->width() / 2, pHandle->height() / 2)).toPoint();
        const int Delta = MapHeight + PaneMargins - static_cast<int>(m_pPane->height());
        QTest::mouseMove(m_pWindow.get(), Grip);
        QTest::mousePress(m_pWindow.get(), Qt::LeftButton, {}, Grip);
        // The first move only marks where the drag starts.
        const QPoint Start = Grip + QPoint(0, Delta < 0 ? -1 : 1);
        QTest::mouseMove(m_pWindow.get(), Start);
        QTest::mouseMove(m_pWindow.get(), Start + QPoint(0, Delta));
        QTest::mouseRelease(m_pWindow.get(), Qt::LeftButton, {}, Start + QPoint(0, Delta));
        settle();
    }

    void logOut()
    {
        m_pGameWindow->showLoginScreen();
        settle();
    }
    void logIn()
    {
        m_pGameWindow->showIngameScreen();
        settle();
    }

    TDividerLayout layout() const
    {
        return TDividerLayout{static_cast<int>(m_pMapWindow->height()),
                              static_cast<int>(m_pLowerPane->height()),
                              m_pOptions->gameWindowOptions().mapWindowHeight};
    }
    // The divider lies between the two panes, the chat keeps at least its least height within the
    // window, and the map within its limits fits the width of its pane.
    void expectPanesWithinTheirLimits(const std::string& Where) const
    {
        EXPECT_EQ(m_pLowerPane->y(), m_pPane->height() + 5) << Where;
        EXPECT_GE(m_pLowerPane->height(), 135) << Where;
        EXPECT_LE(m_pLowerPane->y() + m_pLowerPane->height(), m_pSplitView->height()) << Where;
        EXPECT_GE(m_pMapWindow->height(), 176) << Where;
        EXPECT_GE(m_pPane->property("unusedWidth").toInt(), 0) << Where;
        if (m_pOptions->graphicsOptions().gameWindowFixedSize)
        {
            EXPECT_LE(m_pMapWindow->height(), 352) << Where;
        }
    }

private:
    // The zero-interval timers the layout's write-backs run on, and those they start, have run.
    static void settle()
    {
        for (int pass = 0; pass < 4; ++pass)
        {
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<QQuickWindow> m_pWindow;
    std::unique_ptr<TGameWindowController> m_pGameWindow;
    std::unique_ptr<TMapWindowController> m_pMapController;
    QQuickItem* m_pScreen = nullptr;
    QQuickItem* m_pSplitView = nullptr;
    QQuickItem* m_pPane = nullptr;
    QQuickItem* m_pMapWindow = nullptr;
    QQuickItem* m_pLowerPane = nullptr;
    bool m_Shown = false;
};

std::string sizeText(QSize Size)
{
    return std::to_string(Size.width()) + "x" + std::to_string(Size.height());
}

class GameScreenLayoutTest : public ::testing::Test
{
protected:
    GameScreenLayoutTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_pFilters(std::make_shared<quelm::input::TEventFilterManager>(nullptr, nullptr, nullptr))
    {
    }

    void TearDown() override
    {
        m_pScreen.reset();
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The map at a fixed size (at most its unscaled height) or scaled to the room it is given.
    void setMapScaleable(bool Scaleable)
    {
        quelm::config::TGraphicsOptions Graphics = m_pOptions->graphicsOptions();
        Graphics.gameWindowFixedSize = !Scaleable;
        m_pOptions->setGraphicsOptions(Graphics);
    }

    // The game screen shown at the size, made anew as after a start of the client.
    void startAt(QSize Size)
    {
        m_pScreen.reset();
        m_pScreen = std::make_unique<TGameScreenInWindow>(m_Environment, m_pOptions, m_pFilters, Size);
        ASSERT_TRUE(m_pScreen->shown());
    }

    // The options saved and the client started anew at the size, with the options it loads; the
    // map height it loaded.
    int restartAt(QSize Size)
    {
        m_pOptions->saveToJsonFile();
        m_pScreen.reset();
        m_pOptions = m_Environment.makeClientOptions();
        m_pOptions->loadFromJsonFile();
        const int Loaded = m_pOptions->gameWindowOptions().mapWindowHeight;
        startAt(Size);
        return Loaded;
    }

    // The player drags the divider at the size; what he then sees is his layout.
    TDividerLayout playerSets(QSize Size, int MapHeight)
    {
        EXPECT_TRUE(m_pScreen->resize(Size));
        m_pScreen->dragDividerToMapHeight(MapHeight);
        const TDividerLayout Set = m_pScreen->layout();
        EXPECT_EQ(Set.mapHeight, MapHeight) << "the divider follows the mouse";
        EXPECT_EQ(Set.storedMapHeight, MapHeight) << "the player's height is stored";
        return Set;
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::shared_ptr<quelm::input::TEventFilterManager> m_pFilters;
    std::unique_ptr<TGameScreenInWindow> m_pScreen;
};

// A run of sizes after the player set the divider, ending at his size again.
struct TSizeRun
{
    const char* name;
    bool scaleable;
    QSize playersSize;
    int playersMapHeight;
    std::vector<QSize> sizes;
};

void PrintTo(const TSizeRun& Run, std::ostream* pOut)
{
    *pOut << Run.name;
}

class GameScreenSizeRunTest : public GameScreenLayoutTest, public ::testing::WithParamInterface<TSizeRun>
{
};

// Each size squeezes or grows the panes while it lasts: the map gets the change within its limits
// and the chat what the map leaves. The stored height stays the player's at every size, and his
// size gives back both heights.
TEST_P(GameScreenSizeRunTest, ThePlayersSizeGivesBackHisMapAndChatHeights)
{
    const TSizeRun& Run = GetParam();
    setMapScaleable(Run.scaleable);
    startAt(Run.playersSize);
    const TDividerLayout Set = playerSets(Run.playersSize, Run.playersMapHeight);
    for (const QSize Size : Run.sizes)
    {
        ASSERT_TRUE(m_pScreen->resize(Size));
        const std::string Where = "at " + sizeText(Size);
        m_pScreen->expectPanesWithinTheirLimits(Where);
        EXPECT_EQ(m_pScreen->layout().storedMapHeight, Set.storedMapHeight) << Where;
    }
    ASSERT_TRUE(m_pScreen->resize(Run.playersSize));
    EXPECT_EQ(m_pScreen->layout().describe(), Set.describe());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameScreenSizeRunTest,
    ::testing::Values(
        // The map at its greatest height gives the rest of a taller window to the chat.
        TSizeRun{"TallerAtTheFixedMapsGreatestHeight", false, {800, 600}, 292, {{800, 860}}},
        TSizeRun{"TallerAndTallerAgain", false, {800, 600}, 292, {{800, 860}, {800, 700}, {1000, 1000}}},
        TSizeRun{"TallerThanTheScaledMapsWidthAllows", true, {800, 600}, 292, {{800, 1400}}},
        // Lower: the map shrinks, down to its least height, and then the chat.
        TSizeRun{"LowerThanThePlayersMap", true, {1000, 900}, 500, {{1000, 700}, {1000, 600}}},
        TSizeRun{"LowerThanThePlayersChat", true, {1000, 900}, 300, {{1000, 700}, {1000, 600}}},
        // Too narrow for the scaled map: it shrinks to the width, and the chat takes what it frees.
        TSizeRun{"Narrower", true, {1200, 900}, 640, {{800, 900}}},
        TSizeRun{"NarrowerThenLower", true, {1200, 900}, 640, {{900, 900}, {900, 600}, {800, 750}}},
        TSizeRun{"EverySideAround",
                 true,
                 {1000, 760},
                 400,
                 {{1400, 1000}, {800, 600}, {800, 1000}, {1400, 600}, {1000, 800}, {1000, 700}}},
        TSizeRun{"EverySideAroundTheFixedMap",
                 false,
                 {1000, 760},
                 300,
                 {{1400, 1000}, {800, 600}, {800, 1000}, {1400, 600}, {1000, 800}, {1000, 700}}}),
    [](const ::testing::TestParamInfo<TSizeRun>& Info) { return std::string(Info.param.name); });

class GameScreenRunBegunElsewhereTest : public GameScreenLayoutTest,
                                        public ::testing::WithParamInterface<TSizeRun>
{
};

// A run of the client begun at the first of the sizes, without a drag of the divider: the map keeps
// the height the player stored at every size that holds it and the chat takes the rest, so his
// size shows his heights and his map height stays stored. The same after a login at another size.
TEST_P(GameScreenRunBegunElsewhereTest, ThePlayersSizeShowsTheHeightsHeSet)
{
    const TSizeRun& Run = GetParam();
    setMapScaleable(Run.scaleable);
    startAt(Run.playersSize);
    const TDividerLayout Set = playerSets(Run.playersSize, Run.playersMapHeight);
    const auto runThroughTheSizes = [&]()
    {
        for (const QSize Size : Run.sizes)
        {
            ASSERT_TRUE(m_pScreen->resize(Size));
            const std::string Where = "at " + sizeText(Size);
            m_pScreen->expectPanesWithinTheirLimits(Where);
            EXPECT_EQ(m_pScreen->layout().storedMapHeight, Set.storedMapHeight) << Where;
        }
    };
    ASSERT_TRUE(m_pScreen->resize(Run.sizes.front()));
    ASSERT_EQ(restartAt(Run.sizes.front()), Set.storedMapHeight);
    runThroughTheSizes();
    ASSERT_TRUE(m_pScreen->resize(Run.playersSize));
    EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a restart at another size";

    ASSERT_TRUE(m_pScreen->resize(Run.sizes.back()));
    ASSERT_EQ(restartAt(Run.playersSize), Set.storedMapHeight) << "saved";
    EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a restart at his size";

    m_pScreen->logOut();
    ASSERT_TRUE(m_pScreen->resize(Run.sizes.front()));
    m_pScreen->logIn();
    runThroughTheSizes();
    ASSERT_TRUE(m_pScreen->resize(Run.playersSize));
    EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a login at another size";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GameScreenRunBegunElsewhereTest,
    ::testing::Values(
        // The fixed map at its greatest height in the taller window leaves the chat all the rest.
        TSizeRun{"TallerWithTheFixedMap", false, {800, 600}, 296, {{1000, 1000}}},
        TSizeRun{"TallerWithTheScaledMap", true, {800, 600}, 296, {{1000, 1000}}},
        TSizeRun{"NarrowerThanTheScaledMap", true, {1200, 900}, 640, {{800, 900}, {1000, 900}}},
        TSizeRun{"LowerThanThePlayersMap", true, {1000, 900}, 500, {{1000, 600}, {1000, 700}}},
        TSizeRun{"EverySideAroundTheFixedMap",
                 false,
                 {1000, 760},
                 300,
                 {{1400, 1000}, {800, 600}, {800, 1000}, {1400, 600}}}),
    [](const ::testing::TestParamInfo<TSizeRun>& Info) { return std::string(Info.param.name); });

// A logout and login, with sizes between them, and a restart at the player's size show the heights
// he set; a restart at another size opens at his stored map height and keeps it stored.
TEST_F(GameScreenLayoutTest, ALoginAndARestartShowTheHeightsThePlayerSet)
{
    for (const bool Scaleable : {false, true})
    {
        SCOPED_TRACE(Scaleable ? "scaled map" : "fixed map");
        setMapScaleable(Scaleable);
        const QSize PlayersSize(1000, 760);
        startAt(PlayersSize);
        const TDividerLayout Set = playerSets(PlayersSize, 300);
        ASSERT_TRUE(m_pScreen->resize({1000, 1000}));

        m_pScreen->logOut();
        ASSERT_TRUE(m_pScreen->resize({800, 600}));
        ASSERT_TRUE(m_pScreen->resize(PlayersSize));
        m_pScreen->logIn();
        EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a logout and login";

        m_pScreen->logOut();
        m_pScreen->logIn();
        ASSERT_TRUE(m_pScreen->resize({1400, 1000}));
        m_pScreen->logOut();
        m_pScreen->logIn();
        ASSERT_TRUE(m_pScreen->resize(PlayersSize));
        EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a login at another size";

        ASSERT_TRUE(m_pScreen->resize({800, 1000}));
        ASSERT_EQ(restartAt(PlayersSize), Set.storedMapHeight) << "saved";
        EXPECT_EQ(m_pScreen->layout().describe(), Set.describe()) << "after a restart";

        startAt({1400, 1000});
        EXPECT_EQ(m_pScreen->layout().mapHeight, Set.mapHeight) << "the stored height opens";
        ASSERT_TRUE(m_pScreen->resize({800, 600}));
        ASSERT_TRUE(m_pScreen->resize({1400, 1000}));
        EXPECT_EQ(m_pScreen->layout().mapHeight, Set.mapHeight) << "after a restart at another size";
        EXPECT_EQ(m_pScreen->layout().storedMapHeight, Set.storedMapHeight);
        m_pScreen.reset();
    }
}

// A seed, whether the map scales and whether the client is started anew now and then.
struct TWalk
{
    unsigned seed;
    bool scaleable;
    bool restarts = false;
};

void PrintTo(const TWalk& Walk, std::ostream* pOut)
{
    *pOut << "seed " << Walk.seed << (Walk.scaleable ? ", scaled map" : ", fixed map")
          << (Walk.restarts ? ", restarts" : "");
}

class GameScreenSizeWalkTest : public GameScreenLayoutTest, public ::testing::WithParamInterface<TWalk>
{
};

// Random sizes, returns to the player's size, logouts and logins, restarts at random sizes, and now
// and then a new drag of the divider by the player. After every step the stored height is the one
// the player last set; at the size of his last drag the map and the chat are as he left them.
TEST_P(GameScreenSizeWalkTest, EverySizeThePlayerHadGivesBackWhatHeSet)
{
    constexpr int Steps = 40;
    const TWalk Walk = GetParam();
    std::mt19937 random(Walk.seed);
    const auto between = [&](int Low, int High)
    { return std::uniform_int_distribution<int>(Low, High)(random); };
    setMapScaleable(Walk.scaleable);
    QSize playersSize(between(800, 1400), between(600, 1000));
    startAt(playersSize);
    TDividerLayout set = playerSets(playersSize, 292);
    std::string history = "set at " + sizeText(playersSize) + ": " + set.describe();
    QSize size = playersSize;
    for (int step = 0; step < Steps; ++step)
    {
        const int Kind = between(0, Walk.restarts ? 10 : 9);
        std::string name;
        if (Kind == 10)
        {
            size = QSize(between(800, 1400), between(600, 1000));
            ASSERT_EQ(restartAt(size), set.storedMapHeight) << "step " << step << ": " << history;
            name = "restart at " + sizeText(size);
        }
        else if (Kind == 0)
        {
            m_pScreen->dragDividerToMapHeight(between(150, 700));
            playersSize = size;
            set = m_pScreen->layout();
            name = "drag at " + sizeText(size) + " to " + set.describe();
        }
        else if (Kind == 1)
        {
            m_pScreen->logOut();
            size = QSize(between(800, 1400), between(600, 1000));
            ASSERT_TRUE(m_pScreen->resize(size));
            m_pScreen->logIn();
            name = "logout, login at " + sizeText(size);
        }
        else if (Kind <= 4)
        {
            size = playersSize;
            ASSERT_TRUE(m_pScreen->resize(size));
            name = "back to " + sizeText(size);
        }
        else
        {
            size = QSize(between(800, 1400), between(600, 1000));
            ASSERT_TRUE(m_pScreen->resize(size));
            name = "to " + sizeText(size);
        }
        history += "\n" + name;
        const TDividerLayout Now = m_pScreen->layout();
        EXPECT_EQ(Now.storedMapHeight, set.storedMapHeight) << "step " << step << ": " << history;
        if (size == playersSize)
        {
            EXPECT_EQ(Now.describe(), set.describe()) << "step " << step << ": " << history;
        }
        m_pScreen->expectPanesWithinTheirLimits("step " + std::to_string(step));
        if (HasFailure())
        {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameScreenSizeWalkTest,
                         ::testing::Values(TWalk{1, true}, TWalk{2, false}, TWalk{3, true}, TWalk{4, false},
                                           TWalk{5, true}, TWalk{6, false}, TWalk{7, true, true},
                                           TWalk{8, false, true}, TWalk{9, true, true},
                                           TWalk{10, false, true}));

} // namespace
