#pragma once

#include <QtGlobal>

namespace quelm::game
{

// Features that need a premium account, as the server names them when it reminds the player.
enum EPremiumTrigger : qint32
{
    PREMIUM_TRIGGER_AREAS = 0,
    PREMIUM_TRIGGER_OFFLINE_TRAINING = 1,
    PREMIUM_TRIGGER_SPELLS = 2,
    PREMIUM_TRIGGER_TRAVEL_BY_BOAT = 3,
    PREMIUM_TRIGGER_MOUNTS = 4,
    PREMIUM_TRIGGER_OUTFITS = 5,
    PREMIUM_TRIGGER_XP_BOOST = 6,
    PREMIUM_TRIGGER_DEATH_PENALTY = 7,
    PREMIUM_TRIGGER_MARKET = 8,
    PREMIUM_TRIGGER_HOUSE = 9,
    PREMIUM_TRIGGER_LARGE_VIP_LIST = 10,
    PREMIUM_TRIGGER_DEPOT = 11,
    PREMIUM_TRIGGER_PRIVATE_CHAT = 12,
    PREMIUM_TRIGGER_PROMOTION = 13,
    PREMIUM_TRIGGER_UNKNOWN = 14,
    PREMIUM_TRIGGER_ARENA = 15,
};

} // namespace quelm::game
