// The test world's marks: "marks <skull> <party> <guild>" dresses a creature in them and sends it
// anew as one creature record; values the protocol does not know are refused with the ranges.
// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

#include "testworld/testworldmarks.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace
{

namespace wire = quelm::protobuf::protocol;
using quelm::testworld::TTestWorldMarks;

TEST(TestWorldMarks, TheMarksWordDressesTheCreatureAndSendsItAnew)
{
    struct TCase
    {
        const char* words;
        bool seen;
        bool handled;
        const char* line;
        std::size_t sent;
        std::uint32_t skull, party, guild;
    };
    const TCase Cases[] = {
        {"hello", true, false, nullptr, 0, 2, 3, 1},
        {"marks 4 4 1", true, true, "marks 4 4 1", 2, 4, 4, 1},
        {"  MARKS 6 11 5 ", true, true, "marks 6 11 5", 2, 6, 11, 5},
        {"marks 5 11 0", false, true, "marks 5 11 0", 0, 5, 11, 0},
        {"marks 7 1 1", true, true, "marks refused", 1, 2, 3, 1},
        {"marks 1 12 1", true, true, "marks refused", 1, 2, 3, 1},
        {"marks 4 4", true, true, "marks refused", 1, 2, 3, 1},
        {"marks x 4 1", true, true, "marks refused", 1, 2, 3, 1},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.words);
        QStringList Lines;
        quelm::test::TServerMessages Sent;
        TTestWorldMarks Marks([&Sent](const quelm::test::TServerMessages& Messages)
                              { Sent.insert(Sent.end(), Messages.begin(), Messages.end()); },
                              [&Lines](const QString& Line) { Lines.append(Line); });
        quelm::test::TTestCreature Creature;
        Creature.playerKillerMark = 2;
        Creature.partyFlag = 3;
        Creature.guildFlag = 1;
        EXPECT_EQ(Marks.handle(QString::fromLatin1(Case.words), Creature, 1, Case.seen), Case.handled);
        EXPECT_EQ(Lines, Case.line ? QStringList{QString::fromLatin1(Case.line)} : QStringList{});
        ASSERT_EQ(Sent.size(), Case.sent);
        EXPECT_EQ(Creature.playerKillerMark, Case.skull);
        EXPECT_EQ(Creature.partyFlag, Case.party);
        EXPECT_EQ(Creature.guildFlag, Case.guild);
        if (Case.sent == 2)
        {
            // The creature comes back with every mark in its record.
            const auto& Appear = Sent[1].GetExtension(wire::GameserverMessageCreateOnMap::extension);
            const auto& Record = Appear.appearance_instance().GetExtension(wire::CreatureData::extension);
            EXPECT_EQ(std::uint32_t(Record.player_killer_mark()), Case.skull);
            EXPECT_EQ(std::uint32_t(Record.party_flag()), Case.party);
            EXPECT_EQ(std::uint32_t(Record.guild_flag()), Case.guild);
        }
    }
}

} // namespace
