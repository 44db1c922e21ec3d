#pragma once

#include <QtGlobal>

namespace quelm::game
{

// The skill keys of the player data; the same numbers as the entry types of the skills widget.
enum ESkill : qint32
{
    SKILL_MAGIC_LEVEL = 4,
    SKILL_SHIELDING = 10,
    SKILL_DISTANCE_FIGHTING = 11,
    SKILL_CLUB_FIGHTING = 12,
    SKILL_SWORD_FIGHTING = 13,
    SKILL_AXE_FIGHTING = 14,
    SKILL_FIST_FIGHTING = 15,
    SKILL_FISHING = 16,
    SKILL_CRITICAL_HIT_CHANCE = 21,
    SKILL_CRITICAL_HIT_EXTRA_DAMAGE = 22,
    SKILL_HIT_POINTS_LEECH_CHANCE = 23,
    SKILL_HIT_POINTS_LEECH_AMOUNT = 24,
    SKILL_MANA_LEECH_CHANCE = 25,
    SKILL_MANA_LEECH_AMOUNT = 26,
};

} // namespace quelm::game
