#include "testworldfloods.h"

#include <string>
#include <utility>

namespace quelm::testworld
{

namespace
{

// "flood markers": as many server markers as the client keeps, on every field of a square of 100 by
// 100 fields around the player, all in one burst.
test::TServerMessages markerFloodMessages(const test::TTestPlayer& Player)
{
    constexpr int Side = 100;
    constexpr int SymbolCount = 20;
    const test::TWireCoordinate& centre = Player.creature.position;
    test::TServerMessages messages;
    messages.reserve(Side * Side);
    for (int index = 0; index < Side * Side; ++index)
    {
        const test::TWireCoordinate field{centre.x - Side / 2 + index % Side,
                                          centre.y - Side / 2 + index / Side, centre.z};
        messages.push_back(test::makeAutomapFlag(field, std::uint32_t(index % SymbolCount),
                                                 "flood marker " + std::to_string(index + 1)));
    }
    return messages;
}

} // namespace

TTestWorldFloods::TTestWorldFloods(TSend Send, TReport Report)
    : m_Send(std::move(Send)), m_Report(std::move(Report))
{
    // One row per flood: its name and the burst it sends.
    m_Floods = {
        timedFlood("longsays", LongSayCount, 0, &TTestWorldFloods::longSays),
        timedFlood("says", ShortSayTicks, SayTickMilliseconds, &TTestWorldFloods::shortSays),
        {"markers", &markerFloodMessages},
    };
    QObject::connect(&m_TickTimer, &QTimer::timeout, &m_TickTimer, [this] { sendNextTick(); });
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

namespace
{

// Where a flood's speaker stands: next to the player, in the middle of the view.
test::TWireCoordinate besideThePlayer(const test::TTestPlayer& Player)
{
    test::TWireCoordinate field = Player.creature.position;
    ++field.x;
    return field;
}

} // namespace

test::TServerMessages TTestWorldFloods::longSays(const test::TTestPlayer& Player, int Tick)
{
    // Words, so that the text wraps as speech does.
    std::string text = "Long say " + std::to_string(Tick + 1) + ":";
    while (text.size() < std::size_t(LongSayLength))
    {
        text += " and on";
    }
    text.resize(std::size_t(LongSayLength));
    return {test::makeSay(FloodSpeaker, 1, besideThePlayer(Player), text)};
}

test::TServerMessages TTestWorldFloods::shortSays(const test::TTestPlayer& Player, int Tick)
{
    constexpr int SaysPerTick = ShortSayCount / ShortSayTicks;
    test::TServerMessages messages;
    for (int index = 0; index < SaysPerTick; ++index)
    {
        messages.push_back(test::makeSay(FloodSpeaker, 1, besideThePlayer(Player),
                                         "say " + std::to_string(Tick * SaysPerTick + index + 1)));
    }
    return messages;
}

TTestWorldFloods::TFlood TTestWorldFloods::timedFlood(const char* pName, int Ticks, int IntervalMilliseconds,
                                                      TTickBurst pBurst)
{
    return {pName, [this, pName, Ticks, IntervalMilliseconds, pBurst](const test::TTestPlayer& Player)
            {
                m_TickTimer.stop();
                m_TickFloodName = QLatin1String(pName);
                m_TickPlayer = Player;
                m_pTickBurst = pBurst;
                m_NextTick = 1;
                m_TickCount = Ticks;
                m_TickTimer.start(IntervalMilliseconds);
                return pBurst(Player, 0);
            }};
}

void TTestWorldFloods::sendNextTick()
{
    if (m_NextTick < m_TickCount)
    {
        m_Send(m_pTickBurst(m_TickPlayer, m_NextTick));
        ++m_NextTick;
    }
    if (m_NextTick >= m_TickCount)
    {
        m_TickTimer.stop();
        m_Report(QStringLiteral("flood %1 over").arg(m_TickFloodName));
    }
}

} // namespace quelm::testworld
