#include "gamewindow/benchmarkcontroller.h"

#include "qmlcomponents/qmlitemfactory.h"
#include "quelmshared/performancereport.h"

#include <QtCore/QDebug>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <exception>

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
    // The screen and the result go while the scene they are drawn in is whole: torn down with the
    // window, their items would be cut from their parents first and their bindings read the
    // missing parents.
    delete m_pResultItem.data();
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
    delete m_pResultItem.data();
    // Over the map's last frame, inside the client window: a window of its own could be covered
    // by the client window, which offers no way out.
    try
    {
        m_pResultItem =
            qmlcomponents::createQmlItem(BenchmarkResultUrl, m_pEngine, m_pParentItem, m_pParentItem);
    }
    catch (const std::exception& Error)
    {
        qWarning().noquote() << "The benchmark result cannot be shown:" << Error.what();
        emit benchmarkClosed();
        return;
    }
    m_pResultItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    m_pResultItem->setProperty("fpsResultText", benchmarkResultText(m_pPerformanceReport->summary()));
}

void TBenchmarkController::closeBenchmarkResults()
{
    // Exit and the unattended run's timer may both close it; the run ends once.
    if (m_pResultItem != nullptr && m_pResultItem->isVisible())
    {
        m_pResultItem->setVisible(false);
        onBenchmarkWindowClosed();
    }
}

void TBenchmarkController::onBenchmarkWindowClosed()
{
    emit benchmarkClosed();
}

} // namespace quelm::gamewindow
