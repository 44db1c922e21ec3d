#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace shared
{

// The error of the program's own small containers. It carries where it was raised (file name and
// line) and a message that names the offending values, so a log line alone shows what went wrong.
class TMyException : public std::runtime_error
{
public:
    TMyException(const QString& SourceFile, int Line, const QString& Text, const QString& FirstName = {},
                 qint64 FirstValue = 0, const QString& SecondName = {}, qint64 SecondValue = 0,
                 const QString& Reason = {});

    const QString& message() const { return m_Message; }
    const QString& location() const { return m_Location; }

private:
    TMyException(const QString& Message, const QString& Location);

    QString m_Message;
    QString m_Location;
};

} // namespace shared
