/*
 * Turns a chat line into skull, party and guild marks on the given creature. The words are
 * normalised and checked against the protocol's ranges, and the creature record is changed in
 * place. A client that sees the creature gets it removed and added again at the same stack
 * position.
 */
#include "testworldmarks.h"

#include <QtCore/QStringList>

#include <array>
#include <utility>

namespace quelm::testworld
{

TTestWorldMarks::TTestWorldMarks(TSend Send, TReport Report)
    : m_Send(std::move(Send)), m_Report(std::move(Report))
{
}

bool TTestWorldMarks::handle(const QString& Words, test::TTestCreature& Creature, std::uint8_t StackPosition,
                             bool Seen)
{
    // Collapsing whitespace and lowering case lets "Marks  4 4 1" match.
    const QStringList words = Words.simplified().toLower().split(QLatin1Char(' '));
    if (words.front() != QLatin1String(MarksWord))
    {
        return false;
    }
    // The largest skull, party and guild values of the protocol.
    constexpr std::array<unsigned, 3> Largest{6, 11, 5};
    std::array<unsigned, 3> marks{};
    bool valid = words.size() == 4;
    // Stops at the first word that is not a number or exceeds its limit; "marks 7 0 0" fails on
    // the skull, since 7 > 6.
    for (std::size_t index = 0; valid && index < marks.size(); ++index)
    {
        marks[index] = words.at(static_cast<int>(index) + 1).toUInt(&valid);
        valid = valid && marks[index] <= Largest[index];
    }
    if (!valid)
    {
        m_Send({test::makeTextMessage(RefusalMessageMode,
                                      "Say marks <skull 0-6> <party 0-11> <guild 0-5>, e.g. marks 4 4 1.")});
        m_Report(QStringLiteral("marks refused"));
        return true;
    }
    Creature.playerKillerMark = marks[0];
    Creature.partyFlag = marks[1];
    Creature.guildFlag = marks[2];
    // A creature the client does not see only has its record changed, and no message is sent.
    if (Seen)
    {
        // The delete goes before the appear so the re-added creature takes the same stack
        // position.
        m_Send({test::makeDeleteOnMap(Creature.position, StackPosition),
                test::makeCreatureAppear(Creature, StackPosition)});
    }
    m_Report(QStringLiteral("marks %1 %2 %3").arg(marks[0]).arg(marks[1]).arg(marks[2]));
    return true;
}

} // namespace quelm::testworld
