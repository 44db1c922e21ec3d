#include "shared/crashreportdata.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace shared
{

TCrashReportData::TCrashReportData(const QByteArray& FieldFileBytes)
{
    if (FieldFileBytes.size() > MaximumFieldFileBytes)
    {
        qWarning() << "Crash report field file ignored: larger than" << MaximumFieldFileBytes << "bytes";
        return;
    }
    const QJsonDocument Document = QJsonDocument::fromJson(FieldFileBytes);
    const QJsonObject Object = Document.object();
    for (auto Member = Object.constBegin(); Member != Object.constEnd(); ++Member)
    {
        // A member that is not a string keeps its name with an empty value.
        m_Fields[Member.key()] = Member.value().toString();
    }
}

} // namespace shared
