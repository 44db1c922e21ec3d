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
    // Minima of the minima and maxima of the maxima of the frame-rate, draw-command and world-map
    // groups; the frame rate's average is the entries' averages weighed by the time they measured,
    // the other two the means of the entries' averages. The frame rate counts only entries that
    // measured one, and is 0 throughout when none did. The other fields stay fresh.
    TPerformanceReportEntry summary() const;

    int entryCount() const { return m_Entries.size(); }

signals:
    void performanceReportEntryAdded();

private:
    QList<TPerformanceReportEntry> m_Entries;
};

} // namespace quelm::shared
