/*
 * A player report narrowed to one statement, with a fixed type code. It adds the statement's ID
 * and text to the reported player's name.
 */
#pragma once

#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

#include <cstdint>

namespace quelm::input
{

class TGameActionReportStatement : public TGameActionReportCharacter
{
public:
    // The name goes to the report base, while the ID and text stay here; nothing checks that they
    // belong together.
    TGameActionReportStatement(const QString& PlayerName, std::int32_t StatementID,
                               const QString& StatementText)
        : TGameActionReportCharacter(GameActionReportStatement, PlayerName), m_StatementID(StatementID),
          m_StatementText(StatementText)
    {
    }

    // The ID is passed through unchanged; zero or negative values are not rejected.
    std::int32_t getStatementID() const { return m_StatementID; }
    // Valid only while the action lives.
    const QString& getStatementText() const { return m_StatementText; }

private:
    std::int32_t m_StatementID;
    QString m_StatementText;
};

} // namespace quelm::input
