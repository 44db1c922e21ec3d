// The benchmark controller with its screen and result: the statistics text, the map-only state,
// the result and how a run ends.
#include "gamewindow/benchmarkcontroller.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/performancereport.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace quelm::gamewindow
{
namespace
{

// Builds an entry whose framerate minimum and maximum lie 5 below and above the given average,
// while the draw command and duration figures stay fixed, so each expected text differs only in
// its framerate.
shared::TPerformanceReportEntry benchmarkEntry(double FrameRate)
{
    shared::TPerformanceReportEntry entry;
    entry.frameRateAverage = FrameRate;
    entry.frameRateMinimum = FrameRate - 5;
    entry.frameRateMaximum = FrameRate + 5;
    entry.frameRateMeasuredMilliseconds = 2000;
    entry.drawCommandsAverage = 700;
    entry.drawCommandsMinimum = 650;
    entry.drawCommandsMaximum = 810;
    entry.worldMapFrameDurationAverage = 1200;
    entry.worldMapFrameDurationMinimum = 900;
    entry.worldMapFrameDurationMaximum = 4100;
    entry.storageUpdateDurationAverage = 350;
    entry.creatureHudUpdateDurationAverage = 80;
    return entry;
}

TEST(BenchmarkTexts, TheStatisticsAndTheResultAreWrittenAsTheScreenShowsThem)
{
    // The average framerate is rounded to one decimal, so 59.96 shows as 60.0, while counts and
    // durations print as whole numbers. The draw commands per second are the average draw commands
    // times the unrounded framerate: 700 × 59.96 = 41972.0.
    EXPECT_EQ(
        benchmarkStatisticsText(benchmarkEntry(59.96)),
        QStringLiteral("Framerate (average):\n60.0 fps\nDraw Commands:\navg: 700\nmin: 650\nmax: 810\n"
                       "WorldMap Frameduration:\navg: 1200\nmin: 900\nmax: 4100\nUpdate Storages:\navg: 350\n"
                       "Update Creature HUDs:\navg: 80\n\nDraw Commands/sec:\n41972.0\n"));
    // The result holds only the average framerate to one decimal, so 33.24 gives 33.2. The summary
    // of an empty report gives 0.0 fps.
    EXPECT_EQ(benchmarkResultText(benchmarkEntry(33.24)), QStringLiteral("33.2 fps"));
    EXPECT_EQ(benchmarkResultText(shared::TPerformanceReport().summary()), QStringLiteral("0.0 fps"));
}

// Members are built in declaration order, so the environment's engine and window exist before the
// controller's initialiser reads them. The controller is destroyed before the report and the
// environment.
class BenchmarkControllerTest : public ::testing::Test
{
protected:
    BenchmarkControllerTest()
        : m_pReport(std::make_shared<shared::TPerformanceReport>()),
          m_Controller(m_Environment.engine(), m_pReport, m_Environment.window()->contentItem())
    {
    }
    // Runs after each test body, before any member is destroyed, and fails the test on any warning
    // the environment collected.
    ~BenchmarkControllerTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }
    // Finds a descendant of the screen by its object name and gives null if there is none.
    // startBenchmark must have run first so that benchmarkItem is set.
    QQuickItem* screenChild(const char* pName) const
    {
        return m_Controller.benchmarkItem()->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<shared::TPerformanceReport> m_pReport;
    TBenchmarkController m_Controller;
};

TEST_F(BenchmarkControllerTest, TheMapOnlyScreenReachesBeyondItsParentWithoutThePanel)
{
    m_Controller.startBenchmark(true);
    QQuickItem* pScreen = m_Controller.benchmarkItem();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->property("controller").value<QObject*>(), &m_Controller);
    EXPECT_EQ(pScreen->state(), QStringLiteral("ONLY_MAPWINDOW"));
    // The content size is set only after the start, so the expected rectangle shows that the
    // screen follows its parent's size instead of keeping a size fixed at creation.
    m_Environment.window()->contentItem()->setSize(QSizeF(800, 600));
    // In the map-only state the screen overhangs its parent by 5 on every side: 800 × 600 becomes
    // 810 × 610, placed at (-5, -5).
    EXPECT_EQ(QRectF(pScreen->position(), pScreen->size()), QRectF(-5, -5, 810, 610));
    ASSERT_NE(screenChild("mapWindowPane"), nullptr);
    EXPECT_FALSE(screenChild("framerateInfo")->isVisible());
    EXPECT_EQ(screenChild("mapWindowPane")->width(), 810) << "the map pane takes the whole width";

    // Clearing the property on the item itself switches the state. The screen then fits its parent
    // exactly, and the map pane narrows to 600 of the 800.
    pScreen->setProperty("showOnlyMapwindow", false);
    EXPECT_EQ(pScreen->state(), QStringLiteral("BENCHMARK_MODE"));
    EXPECT_EQ(QRectF(pScreen->position(), pScreen->size()), QRectF(0, 0, 800, 600));
    EXPECT_EQ(screenChild("mapWindowPane")->width(), 600);
}

TEST_F(BenchmarkControllerTest, TheStatisticsPanelShowsTheNewestEntry)
{
    // Starting with false gives the full benchmark state straight away, and the statistics panel
    // shows only its caption until the first entry arrives.
    m_Controller.startBenchmark(false);
    QQuickItem* pScreen = m_Controller.benchmarkItem();
    EXPECT_EQ(pScreen->state(), QStringLiteral("BENCHMARK_MODE")) << "false raises no change";
    EXPECT_TRUE(screenChild("framerateInfo")->isVisible());
    EXPECT_EQ(screenChild("framerateText")->property("text").toString(), QStringLiteral("Framerate:"));
    // Two entries are added so that the text must match the newest one, 59.96, and not the first
    // one or an average of both.
    m_pReport->addEntry(benchmarkEntry(40));
    m_pReport->addEntry(benchmarkEntry(59.96));
    EXPECT_EQ(screenChild("framerateText")->property("text").toString(),
              benchmarkStatisticsText(benchmarkEntry(59.96)));
}

// The result lies inside the client window, over the screen, where the client window cannot cover
// it; it takes the clicks meant for the map behind it, shows the catalogue's texts, and its Exit
// ends the run once, however often the result is closed.
TEST_F(BenchmarkControllerTest, TheResultShowsTheAverageOverTheScreenAndItsExitEndsTheRun)
{
    // The window is shown so that mouse clicks and scene coordinates reach the documents' items.
    ASSERT_TRUE(m_Environment.showWindow(640, 480));
    QQuickItem* pContent = m_Environment.window()->contentItem();
    m_Controller.startBenchmark(true);
    // The result's 45.0 fps is the average of the two entries' averages: (40 + 50) / 2.
    m_pReport->addEntry(benchmarkEntry(40));
    m_pReport->addEntry(benchmarkEntry(50));
    // The spy is attached before the run finishes, so the counts below include every
    // benchmarkClosed from the finish onward.
    QSignalSpy closed(&m_Controller, &TBenchmarkController::benchmarkClosed);
    m_Controller.onBenchmarkFinished();
    QQuickItem* pResult = m_Controller.resultItem();
    ASSERT_NE(pResult, nullptr) << "the result document loads";
    EXPECT_EQ(pResult->property("fpsResultText").toString(), QStringLiteral("45.0 fps"));
    EXPECT_EQ(pResult->property("controller").value<QObject*>(), &m_Controller);
    EXPECT_EQ(pResult->parentItem(), pContent);
    // As the next child after the screen in the content item, the result is drawn later. Its z is
    // not lower, so the screen cannot cover it.
    EXPECT_EQ(pContent->childItems().indexOf(pResult),
              pContent->childItems().indexOf(m_Controller.benchmarkItem()) + 1)
        << "drawn after the screen, above it";
    EXPECT_GE(pResult->z(), m_Controller.benchmarkItem()->z());
    EXPECT_TRUE(pResult->isVisible());

    const auto child = [pResult](const char* pName)
    { return pResult->findChild<QQuickItem*>(QString::fromLatin1(pName)); };
    QQuickItem* pPanel = child("resultPanel");
    QQuickItem* pExit = child("exitButton");
    ASSERT_TRUE(pPanel != nullptr && pExit != nullptr && child("thanksText") != nullptr);
    EXPECT_EQ(pPanel->size(), QSizeF(500, 200));
    // In the middle of the client window, whatever its size.
    EXPECT_EQ(pPanel->mapRectToScene(QRectF(QPointF(), pPanel->size())), QRectF(70, 140, 500, 200));
    m_Environment.window()->resize(800, 600);
    // The content item takes the new window size only once the resize is processed, so the test
    // waits for the width before mapping again.
    ASSERT_TRUE(test::waitUntil([pContent] { return pContent->width() == 800; }));
    EXPECT_EQ(pPanel->mapRectToScene(QRectF(QPointF(), pPanel->size())), QRectF(150, 200, 500, 200));
    // The panel's bottom right corner is at (650, 400), so Exit's corner at (640, 390) sits 10
    // inside it on both axes.
    EXPECT_EQ(pExit->mapToScene(QPointF(pExit->width(), pExit->height())), QPointF(640, 390))
        << "Exit keeps to the panel's bottom right corner";
    EXPECT_EQ(child("thanksText")->property("text").toString(),
              QStringLiteral("Thank you for your patience\nand participation!"));
    EXPECT_EQ(child("framerateCaption")->property("text").toString(),
              QStringLiteral("Framerate (average): "));
    EXPECT_EQ(pExit->property("text").toString(), QStringLiteral("Exit"));

    // A click beside the result reaches nothing behind it.
    QQuickItem* pShield = child("resultMouseShield");
    ASSERT_NE(pShield, nullptr);
    QSignalSpy shieldClicks(pShield, SIGNAL(anyButtonClicked()));
    // The point (20, 20) lies outside the panel at (150, 200), so the click lands on the shield,
    // which counts it without ending the run.
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(shieldClicks.count(), 1);
    EXPECT_EQ(closed.count(), 0);

    // Clicking the centre of Exit hides the result and emits benchmarkClosed. A later
    // closeBenchmarkResults call emits nothing more.
    QTest::mouseClick(m_Environment.window(), Qt::LeftButton, {},
                      pExit->mapToScene(QPointF(pExit->width() / 2, pExit->height() / 2)).toPoint());
    EXPECT_FALSE(pResult->isVisible());
    EXPECT_EQ(closed.count(), 1);
    m_Controller.closeBenchmarkResults();
    EXPECT_EQ(closed.count(), 1) << "the run ends once";
}

// The screen's parent item is the window's content item, which outlives the inner block. Yet the
// QPointer is null once the controller is gone, so the controller's destruction takes the screen
// with it.
TEST(BenchmarkControllerLifetime, TheScreenGoesWithItsControllerBeforeTheWindow)
{
    test::TQmlDocumentEnvironment environment;
    QPointer<QQuickItem> pScreen;
    {
        TBenchmarkController controller(environment.engine(), std::make_shared<shared::TPerformanceReport>(),
                                        environment.window()->contentItem());
        controller.startBenchmark(true);
        pScreen = controller.benchmarkItem();
        ASSERT_FALSE(pScreen.isNull());
    }
    EXPECT_TRUE(pScreen.isNull());
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
}

TEST_F(BenchmarkControllerTest, TheEnginesQuitEndsTheRun)
{
    m_Controller.startBenchmark(true);
    QSignalSpy closed(&m_Controller, &TBenchmarkController::benchmarkClosed);
    // The engine's quit signal, emitted directly, ends the run exactly once.
    emit m_Environment.engine()->quit();
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
} // namespace quelm::gamewindow
