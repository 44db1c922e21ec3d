#pragma once

#include <QtGlobal>

namespace quelm::game
{

// The cooldown bar names them "spellcooldown_spell_attack", "..._healing", "..._support" and
// "..._special".
enum ESpellGroup : quint8
{
    SPELL_GROUP_ATTACK = 1,
    SPELL_GROUP_HEALING = 2,
    SPELL_GROUP_SUPPORT = 3,
    SPELL_GROUP_SPECIAL = 4,
};

} // namespace quelm::game
