/*
 * Filters and orders battle-list rows. Filtering removes rows whose creature is gone from storage
 * or whose type the options hide; sorting runs one stable sort per key of the options, from the
 * last key to the first, so the first key decides and later keys break its ties. Row equality
 * compares every field, icons through equalPointers.
 */
#include "session/battlelistentry.h"

#include "config/battlelistwidgetoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"

#include <algorithm>

namespace quelm::creatures
{

namespace
{

// Values match the creature's own type as getType returns it.
enum EBattleListCreatureType : quint8
{
    BattleListPlayerType = 0,
    BattleListMonsterType = 1,
    BattleListNpcType = 2
};

// A party flag of 11 marks a player who is not in the player's party.
constexpr std::uint8_t NotInPartyFlag = 11;

// Types other than 0 to 2, such as summon types 3 and 4, fall to the default and are never hidden.
bool hiddenByOptions(const TBattleListEntry& Entry, quint8 Type,
                     const config::TBattleListWidgetOptions& Options)
{
    switch (Type)
    {
    case BattleListNpcType:
        return !Options.showNPCs;
    case BattleListMonsterType:
        return !Options.showMonsters;
    case BattleListPlayerType:
        // Hidden when players are off, when unskulled players are off and the mark is 0, or when
        // party members are off and the party flag is neither 0 nor 11; flags 0 and 11 stay shown.
        return !Options.showPlayers || (!Options.showNonSkulledPlayers && Entry.playerKillerMark == 0) ||
               (!Options.showPartyMembers && Entry.partyFlag != 0 && Entry.partyFlag != NotInPartyFlag);
    default:
        return false;
    }
}

// Whether Left comes before Right under one sort order; equal keys give false both ways.
bool comesBefore(config::EBattleListSortKey Order, const TBattleListEntry& Left,
                 const TBattleListEntry& Right)
{
    using config::EBattleListSortKey;
    switch (Order)
    {
    case EBattleListSortKey::ByAgeAscending:
        return Left.age < Right.age;
    case EBattleListSortKey::ByAgeDescending:
        return Right.age < Left.age;
    case EBattleListSortKey::ByDistanceAscending:
        return Left.distance < Right.distance;
    case EBattleListSortKey::ByDistanceDescending:
        return Right.distance < Left.distance;
    case EBattleListSortKey::ByHitpointsAscending:
        return Left.health < Right.health;
    case EBattleListSortKey::ByHitpointsDescending:
        return Right.health < Left.health;
    case EBattleListSortKey::ByNameAscending:
        return Left.name < Right.name;
    case EBattleListSortKey::ByNameDescending:
        return Right.name < Left.name;
    }
    // Reached only for an unlisted key; false both ways leaves the stable sort's order untouched.
    return false;
}

} // namespace

bool TBattleListEntry::operator==(const TBattleListEntry& Other) const
{
    // Every field takes part, reserved and each mark colour in turn included.
    return creatureId == Other.creatureId && age == Other.age && name == Other.name &&
           appearances::IAppearanceInstanceSpriteInfo::equalPointers(pIcon, Other.pIcon) &&
           distance == Other.distance && health == Other.health && highlighted == Other.highlighted &&
           markColours == Other.markColours && summonFlag == Other.summonFlag && reserved == Other.reserved &&
           guildFlag == Other.guildFlag && partyFlag == Other.partyFlag &&
           playerKillerMark == Other.playerKillerMark && riskinessFlag == Other.riskinessFlag;
}

void applyBattleListFilter(TBattleListEntries& Entries, const config::TBattleListWidgetOptions& Options,
                           const TCreatureStorage& CreatureStorage)
{
    // remove_if then erase drops rows in one pass and keeps the survivors in order.
    Entries.erase(std::remove_if(Entries.begin(), Entries.end(),
                                 [&](const TBattleListEntry& Entry)
                                 {
                                     // Rows carry only the id, so the type comes from the stored
                                     // creature each time.
                                     const std::shared_ptr<TCreature> pCreature =
                                         CreatureStorage.getCreature(Entry.creatureId);
                                     return !pCreature ||
                                            hiddenByOptions(Entry, pCreature->getType(), Options);
                                 }),
                  Entries.end());
}

void sortBattleListEntries(TBattleListEntries& Entries, const config::TBattleListWidgetOptions& Options)
{
    const auto& Orders = Options.battleListSortOrder;
    // Last key first: with keys name then distance, rows sort by distance, then stably by name, so
    // equal names stay ordered by distance.
    for (auto Order = Orders.rbegin(); Order != Orders.rend(); ++Order)
    {
        std::stable_sort(Entries.begin(), Entries.end(),
                         [Key = *Order](const TBattleListEntry& Left, const TBattleListEntry& Right)
                         { return comesBefore(Key, Left, Right); });
    }
}

} // namespace quelm::creatures
