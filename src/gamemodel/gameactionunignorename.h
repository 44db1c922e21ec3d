/*
 * Carries a player name under the fixed code GameActionUnignoreName; it implements IGameAction
 * directly and stores the name unchanged, empty or not.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionUnignoreName : public IGameAction
{
public:
    explicit TGameActionUnignoreName(const QString& PlayerName) : m_PlayerName(PlayerName) {}

    std::int32_t getType() const override { return GameActionUnignoreName; }

    const QString& getPlayerName() const { return m_PlayerName; }

private:
    QString m_PlayerName;
};

} // namespace quelm::input
