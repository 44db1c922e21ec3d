#pragma once

#include <QtCore/QString>

namespace quelm::reporting
{

// Whom a report that starts from a game action is about.
struct TReportSubject
{
    QString name;
    int statementID = 0;
    QString statementText;
};

inline TReportSubject makeReportSubject(const QString& Name)
{
    return TReportSubject{Name, 0, QString()};
}

} // namespace quelm::reporting
