#pragma once

#include "support/servermessagescenarios.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace quelm::testworld
{

// Marks over a player, on the player's word: "marks <skull> <party> <guild>" said in the local chat
// puts that player-killer mark, party flag and guild flag on a creature, which leaves its field and
// comes back so that the client learns all three in one creature record, as from a server. Values
// outside what the protocol allows are refused in the status line with the ranges.
class TTestWorldMarks
{
public:
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    static constexpr const char* MarksWord = "marks";

    TTestWorldMarks(TSend Send, TReport Report);

    // Whether the words asked for marks; when they did, the creature at `StackPosition` of its field
    // wears them (or they were refused), it has been sent anew when the client sees it, and the
    // order is reported as "marks <skull> <party> <guild>" (or "marks refused").
    bool handle(const QString& Words, test::TTestCreature& Creature, std::uint8_t StackPosition, bool Seen);

private:
    // The status line's mode of the server's refusals.
    static constexpr std::uint32_t RefusalMessageMode = 17;

    TSend m_Send;
    TReport m_Report;
};

} // namespace quelm::testworld
