#pragma once

namespace quelm::config
{

// How a hotkey uses its object; the numbers are stored nowhere, the option file holds the names.
enum class EHotkeyUseType
{
    Use = 0,
    UseOnYourself = 1,
    UseOnTarget = 2,
    SelectUseTarget = 3,
    Equip = 4
};

enum class ENpcTradeSortField
{
    Name = 0,
    Price = 1,
    Weight = 2,
    Amount = 3
};

enum class EVipSortKey
{
    ByName = 0,
    ByType = 1,
    ByState = 2
};

enum class EBattleListSortKey
{
    ByAgeAscending = 0,
    ByAgeDescending = 1,
    ByDistanceAscending = 2,
    ByDistanceDescending = 3,
    ByHitpointsAscending = 4,
    ByHitpointsDescending = 5,
    ByNameAscending = 6,
    ByNameDescending = 7
};

// The optional sidebar widgets; the numbers are those of the game window's widget types.
enum class ESidebarWidget
{
    Skills = 0,
    BattleList = 1,
    Vip = 2,
    UnjustifiedPoints = 3,
    Prey = 4
};

enum class ESidebarPanel
{
    Minimap = 0,
    InventoryStatus = 1,
    HitpointManabar = 2,
    Buttons = 3
};

enum class EControlScheme
{
    Classic = 1,
    Legacy = 2,
    LeftSmartClick = 3
};

// Skill codes of the skills widget that have a name in the option file.
namespace skillcode
{
constexpr int Experience = 1;
constexpr int Level = 2;
constexpr int MagicLevel = 4;
constexpr int Shielding = 10;
constexpr int DistanceFighting = 11;
constexpr int ClubFighting = 12;
constexpr int SwordFighting = 13;
constexpr int AxeFighting = 14;
constexpr int FistFighting = 15;
constexpr int Fishing = 16;
constexpr int Stamina = 19;
constexpr int OfflineTraining = 20;
} // namespace skillcode

} // namespace quelm::config
