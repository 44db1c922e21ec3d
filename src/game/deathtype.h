#pragma once

#include <QtGlobal>

namespace quelm::game
{

// The death dialog shows "death_dialog_regular_death", "death_dialog_unfair_death",
// "death_dialog_adventurers_blessing" and "death_dialog_no_penalty" for them.
enum EDeathType : qint32
{
    DEATH_TYPE_REGULAR = 0,
    // With a fair-fight factor.
    DEATH_TYPE_UNFAIR = 1,
    DEATH_TYPE_ADVENTURERS_BLESSING = 2,
    DEATH_TYPE_NO_PENALTY = 3,
};

// 0 to 99.
using TFairFightFactor = quint8;

} // namespace quelm::game
