#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace quelm::shared
{
class TPerformanceReport;
struct TPerformanceReportEntry;
} // namespace quelm::shared

namespace quelm::gamewindow
{

// The statistics panel's text for one entry of the performance report.
QString benchmarkStatisticsText(const shared::TPerformanceReportEntry& Entry);
// The result window's figure: the average frame rate of the summary, one decimal.
QString benchmarkResultText(const shared::TPerformanceReportEntry& Summary);

// Runs the benchmark screen in place of the game window, writes the performance report's
// statistics into it and, at the end, shows the result over it.
class TBenchmarkController : public QObject
{
    Q_OBJECT

public:
    TBenchmarkController(QQmlEngine* pEngine, std::shared_ptr<shared::TPerformanceReport> pPerformanceReport,
                         QQuickItem* pParentItem);
    ~TBenchmarkController() override;

    // Creates the screen under the parent item; throws std::runtime_error when it cannot.
    void startBenchmark(bool ShowOnlyMapwindow);
    QQuickItem* benchmarkItem() const { return m_pBenchmarkItem; }
    QQuickItem* resultItem() const { return m_pResultItem; }

    Q_INVOKABLE void closeBenchmarkResults();

signals:
    void benchmarkClosed();

public slots:
    void onBenchmarkWindowClosed();
    void onBenchmarkFinished();

private slots:
    void onPerformanceReportEntryAdded();

private:
    // Their parent item may go first when the window is torn down.
    QPointer<QQuickItem> m_pBenchmarkItem;
    QPointer<QQuickItem> m_pResultItem;
    std::shared_ptr<shared::TPerformanceReport> m_pPerformanceReport;
    QQmlEngine* m_pEngine;
    QQuickItem* m_pParentItem;
};

} // namespace quelm::gamewindow
