#pragma once

#include "support/servermessagescenarios.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace quelm::testworld
{

// A busy or hostile server, on the player's word: "flood <name>" said in the local chat makes the
// world send one burst of messages of the kind the name says, so that a player can watch the client
// stay answerable under it. A name the world does not know is refused in the status line with the
// names it knows.
class TTestWorldFloods
{
public:
    using TSend = std::function<void(const test::TServerMessages& Messages)>;
    using TReport = std::function<void(const QString& Line)>;

    static constexpr const char* FloodWord = "flood";

    TTestWorldFloods(TSend Send, TReport Report);

    // Whether the words asked for a flood; when they did, the flood (or its refusal) has been sent
    // and reported as "flood <name>" (or "flood refused <name>").
    bool handle(const QString& Words, const test::TTestPlayer& Player);
    // The names "flood <name>" knows, in the order the refusal lists them.
    QStringList names() const;

private:
    // The status line's mode of the server's refusals.
    static constexpr std::uint32_t RefusalMessageMode = 17;

    struct TFlood
    {
        const char* name;
        std::function<test::TServerMessages(const test::TTestPlayer& Player)> messages;
    };

    TSend m_Send;
    TReport m_Report;
    std::vector<TFlood> m_Floods;
};

} // namespace quelm::testworld
