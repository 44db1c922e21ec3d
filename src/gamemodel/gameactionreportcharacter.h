/*
 * Shared base for reports against a player; the caller picks the type code, so several report
 * kinds share the name storage.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionReportCharacter : public TGameActionSimple
{
public:
    // The name is stored unchecked; an empty name is kept.
    TGameActionReportCharacter(std::int32_t Type, const QString& PlayerName)
        : TGameActionSimple(Type), m_PlayerName(PlayerName)
    {
    }

    // Valid only while the action lives.
    const QString& getPlayerName() const { return m_PlayerName; }

private:
    QString m_PlayerName;
};

} // namespace quelm::input
