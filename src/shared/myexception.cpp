/*
 * Builds the exception's text from a short location, up to two named numbers and a reason. Message
 * and location are kept as QStrings beside the std::runtime_error text.
 */
#include "shared/myexception.h"

namespace shared
{
namespace
{

QString locationOf(const QString& SourceFile, int Line)
{
    const int LastSeparator =
        std::max(SourceFile.lastIndexOf(QLatin1Char('/')), SourceFile.lastIndexOf(QLatin1Char('\\')));
    return SourceFile.mid(LastSeparator + 1) + QLatin1Char(' ') + QString::number(Line);
}

QString messageOf(const QString& Location, const QString& Text, const QString& FirstName, qint64 FirstValue,
                  const QString& SecondName, qint64 SecondValue, const QString& Reason)
{
    QString Message = Location + QStringLiteral(": ") + Text;
    // An empty name drops its part even when the value is non-zero. Text "bad index" with
    // FirstName "Index" = 7 gives "b.cpp 12: bad index (Index = 7)".
    if (!FirstName.isEmpty())
    {
        Message += QStringLiteral(" (") + FirstName + QStringLiteral(" = ") + QString::number(FirstValue) +
                   QLatin1Char(')');
    }
    if (!SecondName.isEmpty())
    {
        Message += QStringLiteral(" (") + SecondName + QStringLiteral(" = ") + QString::number(SecondValue) +
                   QLatin1Char(')');
    }
    if (!Reason.isEmpty())
    {
        // The reason starts on its own line after ", reason:".
        Message += QStringLiteral(", reason:\n") + Reason;
    }
    return Message;
}

} // namespace

// locationOf is computed twice, once inside the message and once for the stored location, and both
// calls give the same string.
TMyException::TMyException(const QString& SourceFile, int Line, const QString& Text, const QString& FirstName,
                           qint64 FirstValue, const QString& SecondName, qint64 SecondValue,
                           const QString& Reason)
    : TMyException(messageOf(locationOf(SourceFile, Line), Text, FirstName, FirstValue, SecondName,
                             SecondValue, Reason),
                   locationOf(SourceFile, Line))
{
}

TMyException::TMyException(const QString& Message, const QString& Location)
    : std::runtime_error(Message.toStdString()), m_Message(Message), m_Location(Location)
{
}

} // namespace shared
