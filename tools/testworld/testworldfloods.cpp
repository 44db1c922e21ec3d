#include "testworldfloods.h"

#include <utility>

namespace quelm::testworld
{

TTestWorldFloods::TTestWorldFloods(TSend Send, TReport Report)
    : m_Send(std::move(Send)), m_Report(std::move(Report))
{
    // One row per flood: its name and the burst it sends.
    m_Floods = {};
}

bool TTestWorldFloods::handle(const QString& Words, const test::TTestPlayer& Player)
{
    const QStringList words = Words.simplified().toLower().split(QLatin1Char(' '));
    if (words.size() != 2 || words.front() != QLatin1String(FloodWord))
    {
        return false;
    }
    const QString& name = words.back();
    for (const TFlood& flood : m_Floods)
    {
        if (name == QLatin1String(flood.name))
        {
            m_Send(flood.messages(Player));
            m_Report(QStringLiteral("flood %1").arg(name));
            return true;
        }
    }
    const QString refusal =
        QStringLiteral("There is no flood %1. Floods: %2.").arg(name, names().join(QStringLiteral(", ")));
    m_Send({test::makeTextMessage(RefusalMessageMode, refusal.toStdString())});
    m_Report(QStringLiteral("flood refused %1").arg(name));
    return true;
}

QStringList TTestWorldFloods::names() const
{
    QStringList result;
    for (const TFlood& flood : m_Floods)
    {
        result.append(QLatin1String(flood.name));
    }
    return result;
}

} // namespace quelm::testworld
