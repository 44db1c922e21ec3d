#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace quelm::market
{

// The market categories, numbered as the appearance data's item categories (1 to 23).
enum class EMarketCategory : qint32
{
    Armors = 1,
    Amulets = 2,
    Boots = 3,
    Containers = 4,
    Decoration = 5,
    Food = 6,
    HelmetsHats = 7,
    Legs = 8,
    Others = 9,
    Potions = 10,
    Rings = 11,
    Runes = 12,
    Shields = 13,
    Tools = 14,
    Valuables = 15,
    Ammunition = 16,
    Axes = 17,
    Clubs = 18,
    DistanceWeapons = 19,
    Swords = 20,
    WandsRods = 21,
    PremiumScrolls = 22,
    QuelmCoins = 23,
};

// What the market shows of an object type that can be traded.
struct TAppearanceMarketProperties
{
    QString m_Name;
    EMarketCategory m_Category = EMarketCategory::Armors;
    quint16 m_ShowAsObjectID = 0;
    quint16 m_MinimumLevel = 0;
    // 0 none, 1 knight, 2 paladin, 3 sorcerer, 4 druid
    std::vector<quint8> m_Professions;
};

} // namespace quelm::market
