/*
 * Defines the tables that map enumeration numbers to the names written in the option file, one
 * constant per enumeration, each returned by reference from its accessor. The numbers repeat those
 * of the enums and skill codes in optionenumerations.h by value, not by reference to them, so
 * changing an enum number also means changing its table entry here.
 */
#include "config/optionnametables.h"

namespace quelm::config::optionnames
{

namespace
{

// Built during static initialisation so that every later lookup only reads.
const TEnumerationNameTable UseTypeTable{
    {0, "Use"}, {1, "UseOnYourself"}, {2, "UseOnTarget"}, {3, "SelectUseTarget"}, {4, "Equip"}};

const TEnumerationNameTable NpcTradeSortFieldTable{{0, "name"}, {1, "price"}, {2, "weight"}, {3, "amount"}};

// The skill codes have gaps, such as no 3 and no 5 to 9, so only the listed skills have names.
const TEnumerationNameTable SkillTable{
    {1, "experience"},        {2, "level"},         {4, "magiclevel"},     {10, "shielding"},
    {11, "distancefighting"}, {12, "clubfighting"}, {13, "swordfighting"}, {14, "axefighting"},
    {15, "fistfighting"},     {16, "fishing"},      {19, "stamina"},       {20, "offlinetraining"}};

const TEnumerationNameTable VipSortKeyTable{{0, "byName"}, {1, "byType"}, {2, "byState"}};

const TEnumerationNameTable BattleListSortKeyTable{{0, "byAgeAscending"},       {1, "byAgeDescending"},
                                                   {2, "byDistanceAscending"},  {3, "byDistanceDescending"},
                                                   {4, "byHitpointsAscending"}, {5, "byHitpointsDescending"},
                                                   {6, "byNameAscending"},      {7, "byNameDescending"}};

const TEnumerationNameTable SidebarWidgetTable{
    {0, "skills"}, {1, "battleList"}, {2, "vip"}, {3, "unjustifiedPoints"}, {4, "prey"}};

const TEnumerationNameTable SidebarPanelTable{
    {0, "minimap"}, {1, "inventoryStatus"}, {2, "hitpointManabar"}, {3, "buttons"}};

} // namespace

// Each accessor returns a reference to a file-scope constant with static lifetime, so callers may
// keep the reference instead of copying the table.
const TEnumerationNameTable& useTypes()
{
    return UseTypeTable;
}
const TEnumerationNameTable& npcTradeSortFields()
{
    return NpcTradeSortFieldTable;
}
const TEnumerationNameTable& skills()
{
    return SkillTable;
}
const TEnumerationNameTable& vipSortKeys()
{
    return VipSortKeyTable;
}
const TEnumerationNameTable& battleListSortKeys()
{
    return BattleListSortKeyTable;
}
const TEnumerationNameTable& sidebarWidgets()
{
    return SidebarWidgetTable;
}
const TEnumerationNameTable& sidebarPanels()
{
    return SidebarPanelTable;
}

} // namespace quelm::config::optionnames
