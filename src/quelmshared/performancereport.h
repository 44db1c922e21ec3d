#pragma once

#include "quelmshared/performancereportentry.h"

#include <QtCore/QList>
#include <QtCore/QObject>

namespace quelm::shared
{

// The frame statistics of a benchmark run, oldest first. GUI thread only.
class TPerformanceReport : public QObject
{
    Q_OBJECT

public:
    explicit TPerformanceReport(QObject* pParent = nullptr);

    void addEntry(const TPerformanceReportEntry& Entry);
    // The newest entry, or a fresh one when the report is empty.
    TPerformanceReportEntry lastEntry() const;
    // Minima of the minima, maxima of the maxima and means of the averages of the frame-rate,
    // draw-command and world-map groups; the other fields stay fresh. An empty report gives a
    // frame rate of 0 throughout.
    TPerformanceReportEntry summary() const;

    int entryCount() const { return m_Entries.size(); }

signals:
    void performanceReportEntryAdded();

private:
    QList<TPerformanceReportEntry> m_Entries;
};

} // namespace quelm::shared
