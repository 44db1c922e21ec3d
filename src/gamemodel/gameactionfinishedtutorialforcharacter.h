/*
 * A simple action that also carries a character name, so the handler knows whose tutorial state to
 * record.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionFinishedTutorialForCharacter : public TGameActionSimple
{
public:
    // The name is stored as given; an empty name is not rejected here.
    explicit TGameActionFinishedTutorialForCharacter(const QString& CharacterName)
        : TGameActionSimple(GameActionFinishedTutorialForCharacter), m_CharacterName(CharacterName)
    {
    }

    // The reference stays valid only as long as the action does.
    const QString& getCharacterName() const { return m_CharacterName; }

private:
    QString m_CharacterName;
};

} // namespace quelm::input
