#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <map>

namespace shared
{

// The report fields of one pending crash dump, read from its "<uuid>.dmp.json" file. Bytes that
// are not a JSON object (or a missing, empty or oversized file) give a report without fields.
class TCrashReportData
{
public:
    static constexpr int MaximumFieldFileBytes = 1024 * 1024;

    explicit TCrashReportData(const QByteArray& FieldFileBytes);

    // In field-name order.
    const std::map<QString, QString>& fields() const { return m_Fields; }
    // Adds a field or replaces its value (the player's comment joins the report this way).
    void setField(const QString& Name, const QString& Value) { m_Fields[Name] = Value; }

private:
    std::map<QString, QString> m_Fields;
};

} // namespace shared
