/*
 * The caller supplies the type code, so one class carries a player name for several VIP actions;
 * getType returns whatever code it was built with.
 */
#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionVip : public IGameAction
{
public:
    TGameActionVip(const QString& PlayerName, std::int32_t Type) : m_Type(Type), m_PlayerName(PlayerName) {}

    std::int32_t getType() const override { return m_Type; }

    const QString& getPlayerName() const { return m_PlayerName; }

private:
    std::int32_t m_Type;
    QString m_PlayerName;
};

} // namespace quelm::input
