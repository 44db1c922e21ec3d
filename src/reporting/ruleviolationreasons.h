#pragma once

#include <QtCore/QString>

#include <vector>

namespace quelm::reporting
{

// Report types of a rule-violation report.
constexpr int ReportTypeName = 0;
constexpr int ReportTypeStatement = 1;
constexpr int ReportTypeUnofficialSoftware = 2;

// One reason the report dialog offers: its translated caption and example and the code it reports.
struct TRuleViolationReason
{
    QString caption;
    QString example;
    int reasonCode = 0;
};

// The reasons of a report type, in the dialog's order; an empty list for any other type.
std::vector<TRuleViolationReason> ruleViolationReasons(int ReportType);

} // namespace quelm::reporting
