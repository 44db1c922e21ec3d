#include "gamewindow/benchmarkcontroller.h"

#include "qmlcomponents/qmlitemfactory.h"
#include "quelmshared/performancereport.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>

namespace quelm::gamewindow
{

namespace
{

const QUrl BenchmarkScreenUrl(QStringLiteral("qrc:/qml/benchmark.qml"));
const QUrl BenchmarkResultUrl(QStringLiteral("qrc:/qml/benchmarkresult.qml"));

QString oneDecimal(double Value)
{
    return QString::number(Value, 'f', 1);
}

} // namespace

QString benchmarkStatisticsText(const shared::TPerformanceReportEntry& Entry)
{
    return QStringLiteral("Framerate (average):\n%1 fps\nDraw Commands:\navg: %2\nmin: %3\nmax: %4\n"
                          "WorldMap Frameduration:\navg: %5\nmin: %6\nmax: %7\nUpdate Storages:\navg: %8\n"
                          "Update Creature HUDs:\navg: %9\n\nDraw Commands/sec:\n%10\n")
        .arg(oneDecimal(Entry.frameRateAverage))
        .arg(Entry.drawCommandsAverage)
        .arg(Entry.drawCommandsMinimum)
        .arg(Entry.drawCommandsMaximum)
        .arg(Entry.worldMapFrameDurationAverage)
        .arg(Entry.worldMapFrameDurationMinimum)
        .arg(Entry.worldMapFrameDurationMaximum)
        .arg(Entry.storageUpdateDurationAverage)
        .arg(Entry.creatureHudUpdateDurationAverage)
        .arg(oneDecimal(static_cast<double>(Entry.drawCommandsAverage) * Entry.frameRateAverage));
}

QString benchmarkResultText(const shared::TPerformanceReportEntry& Summary)
{
    return QStringLiteral("%1 fps").arg(oneDecimal(Summary.frameRateAverage));
}

TBenchmarkController::TBenchmarkController(QQmlEngine* pEngine,
                                           std::shared_ptr<shared::TPerformanceReport> pPerformanceReport,
                                           QQuickItem* pParentItem)
    : m_pPerformanceReport(std::move(pPerformanceReport)), m_pEngine(pEngine), m_pParentItem(pParentItem)
{
}

TBenchmarkController::~TBenchmarkController()
{
    if (m_pResultView)
    {
        // The view shares the engine, whose root context would keep a dangling controller.
        m_pResultView->rootContext()->setContextProperty(QStringLiteral("controller"),
                                                         static_cast<QObject*>(nullptr));
    }
    // The screen goes while the scene it is drawn in is whole: torn down with the window, its
    // items would be cut from their parents first and their bindings read the missing parents.
    delete m_pBenchmarkItem.data();
}

void TBenchmarkController::startBenchmark(bool ShowOnlyMapwindow)
{
    m_pBenchmarkItem =
        qmlcomponents::createQmlItem(BenchmarkScreenUrl, m_pEngine, m_pParentItem, m_pParentItem);
    m_pBenchmarkItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    m_pBenchmarkItem->setProperty("showOnlyMapwindow", ShowOnlyMapwindow);
    connect(m_pEngine, &QQmlEngine::quit, this, &TBenchmarkController::benchmarkClosed);
    connect(m_pPerformanceReport.get(), &shared::TPerformanceReport::performanceReportEntryAdded, this,
            &TBenchmarkController::onPerformanceReportEntryAdded);
}

void TBenchmarkController::onPerformanceReportEntryAdded()
{
    if (m_pBenchmarkItem == nullptr)
    {
        return;
    }
    if (QQuickItem* pText = m_pBenchmarkItem->findChild<QQuickItem*>(QStringLiteral("framerateText")))
    {
        pText->setProperty("text", benchmarkStatisticsText(m_pPerformanceReport->lastEntry()));
    }
}

void TBenchmarkController::onBenchmarkFinished()
{
    const QString fpsText = benchmarkResultText(m_pPerformanceReport->summary());
    m_pResultView = std::make_shared<QQuickView>(m_pEngine, nullptr);
    m_pResultView->rootContext()->setContextProperty(QStringLiteral("controller"), this);
    // Exit and the window's own close button both end the run.
    connect(m_pResultView.get(), &QWindow::visibleChanged, this,
            [this](bool Visible)
            {
                if (!Visible)
                {
                    onBenchmarkWindowClosed();
                }
            });
    m_pResultView->setResizeMode(QQuickView::SizeRootObjectToView);
    m_pResultView->setSource(BenchmarkResultUrl);
    if (QQuickItem* pRoot = m_pResultView->rootObject())
    {
        pRoot->setProperty("fpsResultText", fpsText);
    }
    // The client window stays with the map's last frame behind the result, which keeps above it
    // in its middle: a new window would otherwise sit in the screen's corner.
    QQuickWindow* pClientWindow = m_pBenchmarkItem != nullptr ? m_pBenchmarkItem->window() : nullptr;
    m_pResultView->setTransientParent(pClientWindow);
    QScreen* pScreen = pClientWindow != nullptr ? pClientWindow->screen() : QGuiApplication::primaryScreen();
    if (pScreen != nullptr)
    {
        QRect frame(QPoint(0, 0), m_pResultView->size());
        frame.moveCenter(pClientWindow != nullptr && pClientWindow->isVisible()
                             ? pClientWindow->frameGeometry().center()
                             : pScreen->availableGeometry().center());
        m_pResultView->setScreen(pScreen);
        m_pResultView->setPosition(frame.topLeft());
    }
    m_pResultView->show();
}

void TBenchmarkController::closeBenchmarkResults()
{
    if (m_pResultView)
    {
        m_pResultView->close();
    }
}

void TBenchmarkController::onBenchmarkWindowClosed()
{
    emit benchmarkClosed();
}

} // namespace quelm::gamewindow
