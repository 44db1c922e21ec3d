// The frame-rate and latency indicator with its controller, the states bar and the energy bar in
// their real documents.
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/testhelpers.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <memory>

namespace quelm::gamewindow
{
namespace
{

class StatusDisplaysTest : public ::testing::Test
{
protected:
    StatusDisplaysTest() { shared::registerImagestripImageProviders(*m_Environment.engine()); }
    ~StatusDisplaysTest() override
    {
        // Any QML warning raised by a document during the test fails it here.
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    std::unique_ptr<QQuickItem> makeDocument(const char* pUrl)
    {
        // The item is parented to the window's content item but owned by the unique_ptr, so
        // resetting it deletes the item.
        return std::unique_ptr<QQuickItem>(
            qmlcomponents::createQmlItem(QUrl(QString::fromLatin1(pUrl)), m_Environment.engine(),
                                         m_Environment.window()->contentItem(), nullptr));
    }
    static QQuickItem* childOf(QQuickItem* pItem, const char* pName)
    {
        // findChild searches all descendants by object name, not only direct children.
        return pItem->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }

    test::TQmlDocumentEnvironment m_Environment;
};

TEST(FpsLatencyIndicatorController, GradesTheLatencyAtItsBounds)
{
    // Below 200 is low, 200 to 499 is medium and 500 or more is high; a negative latency also
    // counts as low.
    const struct
    {
        std::int64_t latency;
        const char* state;
    } Cases[] = {{-1, "low"},     {0, "low"},    {199, "low"},    {200, "medium"},
                 {499, "medium"}, {500, "high"}, {100000, "high"}};
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(latencyStateOf(Case.latency), QString::fromLatin1(Case.state)) << Case.latency;
    }
}

TEST(FpsLatencyIndicatorController, SignalsOnlyWhatChangedAndTheFrameCountEveryFrame)
{
    TFPSLatencyIndicatorController controller;
    QSignalSpy count(&controller, &TFPSLatencyIndicatorController::currentFrameCountChanged);
    QSignalSpy rate(&controller, &TFPSLatencyIndicatorController::currentFrameRateChanged);
    QSignalSpy latency(&controller, &TFPSLatencyIndicatorController::currentLatencyChanged);
    QSignalSpy state(&controller, &TFPSLatencyIndicatorController::currentLatencyStateChanged);

    // The rate is formatted with two decimals (59.994 gives "59.99"), and the frame count as text.
    controller.updateFrameStatistics(1, 250, 59.994);
    EXPECT_EQ(controller.currentFrameRate(), QStringLiteral("59.99"));
    EXPECT_EQ(controller.currentFrameCount(), QStringLiteral("1"));
    EXPECT_EQ(controller.currentLatency(), 250);
    EXPECT_EQ(controller.currentLatencyState(), QStringLiteral("medium"));
    EXPECT_EQ((std::vector<int>{count.count(), rate.count(), latency.count(), state.count()}),
              (std::vector<int>{1, 1, 1, 1}));

    // A new frame number emits only the count signal when the rate and latency repeat.
    controller.updateFrameStatistics(2, 250, 59.994);
    EXPECT_EQ((std::vector<int>{count.count(), rate.count(), latency.count(), state.count()}),
              (std::vector<int>{2, 1, 1, 1}))
        << "an unchanged rate and latency emit only the frame count";

    // Repeating frame 2 emits no count signal. Latency 260 emits its own signal but stays medium,
    // so the state signal stays at one.
    controller.updateFrameStatistics(2, 260, 59.994);
    EXPECT_EQ((std::vector<int>{count.count(), rate.count(), latency.count(), state.count()}),
              (std::vector<int>{2, 1, 2, 1}))
        << "a latency within its grade changes no state";

    // A round trip beyond 32 bits shows its low 32 bits.
    controller.updateFrameStatistics(2, (std::int64_t{1} << 32) + 7, 59.994);
    // The shown latency keeps the low 32 bits (7), while the grade is taken from the full value,
    // so it is high.
    EXPECT_EQ(controller.currentLatency(), 7);
    EXPECT_EQ(controller.currentLatencyState(), QStringLiteral("high"));
}

TEST(FpsLatencyIndicatorController, TheToggleActionFlipsTheIndicatorAndOtherActionsPass)
{
    TFPSLatencyIndicatorController controller;
    QSignalSpy visibility(&controller, &TFPSLatencyIndicatorController::visibilityChanged);
    // The first toggle shows the indicator. The unrelated action and the null action change
    // nothing, the second toggle hides it again, and each flip emits exactly one visibility
    // signal.
    controller.handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionToggleFrameRateIndicator));
    EXPECT_TRUE(controller.visible());
    controller.handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionOpenOptionDialog));
    controller.handleGameAction(nullptr);
    controller.handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionToggleFrameRateIndicator));
    EXPECT_FALSE(controller.visible());
    EXPECT_EQ(visibility.count(), 2);
}

TEST_F(StatusDisplaysTest, TheIndicatorShowsTheGradeTheLatencyAndTheFrameRateOfItsController)
{
    // The latency text takes the grade's wording and the milliseconds; the fps text then follows
    // it.
    const test::TTestTranslator translator({{"latency_text", "%1 (%2 ms)"},
                                            {"fps_text", "%1 fps"},
                                            {"latency_low", "good"},
                                            {"latency_medium", "slow"},
                                            {"latency_high", "bad"}});
    std::unique_ptr<QQuickItem> pIndicator = makeDocument("qrc:/qmlcomponents/FpsLatencyIndicator.qml");
    QQuickItem* pIcon = childOf(pIndicator.get(), "latencyIcon");
    QQuickItem* pText = childOf(pIndicator.get(), "fpsDisplay");
    ASSERT_NE(pIcon, nullptr);
    ASSERT_NE(pText, nullptr);
    EXPECT_FALSE(pIndicator->isVisible()) << "hidden without a controller";

    auto pController = std::make_unique<TFPSLatencyIndicatorController>();
    // Attaching sets the item's controller property, which the document binds to.
    pController->attachItem(pIndicator.get());
    EXPECT_EQ(pIndicator->property("controller").value<QObject*>(), pController.get());
    EXPECT_FALSE(pIndicator->isVisible()) << "hidden until the hotkey shows it";
    pController->handleGameAction(
        std::make_shared<input::TGameActionSimple>(input::GameActionToggleFrameRateIndicator));
    EXPECT_TRUE(pIndicator->isVisible());

    const struct
    {
        std::int64_t latency;
        const char* state;
        const char* picture;
        const char* text;
    } Grades[] = {{250, "MEDIUM_LATENCY", "/images/latency/latency-medium.png", "slow (250 ms) 30.50 fps"},
                  {600, "HIGH_LATENCY", "/images/latency/latency-high.png", "bad (600 ms) 30.50 fps"},
                  {20, "LOW_LATENCY", "/images/latency/latency-low.png", "good (20 ms) 30.50 fps"}};
    for (const auto& Grade : Grades)
    {
        pController->updateFrameStatistics(3, Grade.latency, 30.5);
        EXPECT_EQ(pIcon->state(), QString::fromLatin1(Grade.state)) << Grade.latency;
        EXPECT_EQ(pIcon->property("source").toUrl().path(), QString::fromLatin1(Grade.picture));
        EXPECT_EQ(pText->property("text").toString(), QString::fromLatin1(Grade.text));
    }

    // Without its controller the row hides and falls back to the base state and zeros.
    pController.reset();
    EXPECT_FALSE(pIndicator->isVisible());
    EXPECT_EQ(pIcon->state(), QString());
    EXPECT_EQ(pText->property("text").toString(), QStringLiteral("- (0 ms) 0 fps"));
}

TEST_F(StatusDisplaysTest, AGoneIndicatorLeavesTheControllerWorking)
{
    TFPSLatencyIndicatorController controller;
    std::unique_ptr<QQuickItem> pIndicator = makeDocument("qrc:/qmlcomponents/FpsLatencyIndicator.qml");
    controller.attachItem(pIndicator.get());
    pIndicator.reset();
    // Deleting the item clears the controller's pointer to it, and the controller keeps grading:
    // 510 is high.
    EXPECT_EQ(controller.item(), nullptr);
    controller.updateFrameStatistics(4, 510, 12.0);
    EXPECT_EQ(controller.currentLatencyState(), QStringLiteral("high"));

    // A second item replaces the first, which loses its controller.
    std::unique_ptr<QQuickItem> pFirst = makeDocument("qrc:/qmlcomponents/FpsLatencyIndicator.qml");
    std::unique_ptr<QQuickItem> pSecond = makeDocument("qrc:/qmlcomponents/FpsLatencyIndicator.qml");
    controller.attachItem(pFirst.get());
    // Attaching a second item clears the first item's controller property.
    controller.attachItem(pSecond.get());
    EXPECT_EQ(pFirst->property("controller").value<QObject*>(), nullptr);
    EXPECT_EQ(pSecond->property("controller").value<QObject*>(), &controller);
}

QVariantList playerStates(int Count)
{
    QVariantList states;
    for (int index = 0; index < Count; ++index)
    {
        states.append(QVariantMap{
            {QStringLiteral("imageSource"), QStringLiteral("image://playerstate-flags/%1").arg(index)},
            {QStringLiteral("tooltip"), QStringLiteral("state %1").arg(index)}});
    }
    return states;
}

TEST_F(StatusDisplaysTest, TheStatesBarShowsTheFirstStatesThatFitWithTheirTooltips)
{
    std::unique_ptr<QQuickItem> pBar = makeDocument("qrc:/qml/StatesBar.qml");
    pBar->setWidth(100);
    QObject* pRepeater = pBar->findChild<QObject*>(QStringLiteral("stateIconRepeater"));
    ASSERT_NE(pRepeater, nullptr);
    const struct
    {
        int states;
        qreal width;
        int shown;
    } Cases[] = {{0, 100, 0}, {12, 100, 10}, {3, 100, 3}, {12, 35, 3}, {12, 9, 0}};
    for (const auto& Case : Cases)
    {
        pBar->setWidth(Case.width);
        pBar->setProperty("playerStatesList", playerStates(Case.states));
        EXPECT_EQ(pRepeater->property("count").toInt(), Case.shown) << Case.states << " in " << Case.width;
    }
    pBar->setWidth(100);
    pBar->setProperty("playerStatesList", playerStates(2));
    QQuickItem* pSecondIcon = nullptr;
    // Repeater.itemAt is reached through a meta-call because it is a QML method.
    QMetaObject::invokeMethod(pRepeater, "itemAt", Q_RETURN_ARG(QQuickItem*, pSecondIcon), Q_ARG(int, 1));
    ASSERT_NE(pSecondIcon, nullptr);
    EXPECT_EQ(pSecondIcon->property("source").toUrl().toString(),
              QStringLiteral("image://playerstate-flags/1"));
    // The icon's single child carries its tooltip text.
    ASSERT_EQ(pSecondIcon->childItems().size(), 1);
    EXPECT_EQ(pSecondIcon->childItems().front()->property("text").toString(), QStringLiteral("state 1"));
}

TEST_F(StatusDisplaysTest, TheEnergyBarFillsInProportionAndShowsTheValueAsItIs)
{
    std::unique_ptr<QQuickItem> pBar = makeDocument("qrc:/qml/EnergyBar.qml");
    pBar->setProperty("barBorderImage", QStringLiteral("qrc:/images/hitpoints-manapoints-bar-border.png"));
    pBar->setProperty("barFillImage", QStringLiteral("qrc:/images/hitpoints-bar-filled.png"));
    QQuickItem* pBorder = childOf(pBar.get(), "energyBarBorder");
    QQuickItem* pFill = childOf(pBar.get(), "energyBarFill");
    QQuickItem* pValue = childOf(pBar.get(), "energyBarValue");
    ASSERT_TRUE(pBorder && pFill && pValue);
    // The row lays its pictures out when the window is drawn.
    ASSERT_TRUE(m_Environment.showWindow(300, 100));
    // Waits for the window to lay out, after which the border takes its picture's implicit width.
    ASSERT_TRUE(test::waitUntil([&] { return pBorder->width() > 0; })) << "the bar takes its picture's size";
    EXPECT_EQ(pBorder->width(), pBorder->implicitWidth());
    const struct
    {
        int current;
        int maximum;
        qreal fill;
    } Cases[] = {{50, 200, 0.25}, {200, 0, 0.0}, {250, 200, 1.0}, {-5, 200, 0.0}, {0, 0, 0.0}, {-5, -1, 0.0}};
    for (const auto& Case : Cases)
    {
        pBar->setProperty("currentValue", Case.current);
        pBar->setProperty("maxValue", Case.maximum);
        EXPECT_DOUBLE_EQ(pFill->property("fillPercent").toDouble(), Case.fill)
            << Case.current << "/" << Case.maximum;
        // The fill's width is the border's width times that fraction.
        EXPECT_DOUBLE_EQ(pFill->width(), pBorder->width() * Case.fill);
        // The value text shows the current value unchanged, even when it is negative or above the
        // maximum.
        EXPECT_EQ(pValue->property("text").toString(), QString::number(Case.current));
    }
}

} // namespace
} // namespace quelm::gamewindow
