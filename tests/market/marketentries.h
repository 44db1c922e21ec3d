/*
 * Test helpers that build market entries from short specs, a storage holding them, and a player
 * with given bank and inventory balances. makeMarketEntry turns one spec into an appearance type
 * with its own market properties. makeMarketAppearanceStorage turns a list of specs into a storage
 * whose instance factory reads the generated appearance data.
 */
#pragma once

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancetype.h"
#include "appearances/generatedappearances.h"
#include "assetgenerator/generatedassets.h"
#include "game/playerdata.h"
#include "market/marketappearancestorage.h"

#include <memory>
#include <vector>

namespace quelm::test
{

// Market entries made by hand; they are drawn with a type of the generated appearance data
// (show-as id), so an entry can be animated or still as a test needs.
struct TMarketEntrySpec
{
    quint16 id;
    QString name;
    // Kept as a plain int and cast to the enum without a range check, so a test can give a
    // category that has no enum value.
    qint32 category;
    bool cumulative = false;
    // Defaults to the generated Ring, so entries are drawn with that appearance unless a test
    // picks another.
    quint16 showAs = assetgenerator::object::Ring;
    quint16 minimumLevel = 0;
    std::vector<quint8> professions = {};
    bool hasClothes = false;
    quint16 clothesSlot = 0;
};

inline appearances::TAppearanceType makeMarketEntry(const TMarketEntrySpec& Spec)
{
    appearances::TAppearanceType Type;
    Type.m_ID = Spec.id;
    Type.m_Cumulative = Spec.cumulative;
    Type.m_HasClothes = Spec.hasClothes;
    Type.m_ClothesSlot = Spec.clothesSlot;
    // Each entry gets a fresh properties object, so no two entries share a name or a category.
    auto pProperties = std::make_shared<market::TAppearanceMarketProperties>();
    pProperties->m_Name = Spec.name;
    pProperties->m_Category = static_cast<market::EMarketCategory>(Spec.category);
    pProperties->m_ShowAsObjectID = Spec.showAs;
    pProperties->m_MinimumLevel = Spec.minimumLevel;
    pProperties->m_Professions = Spec.professions;
    Type.m_pMarketProperties = pProperties;
    return Type;
}

inline std::shared_ptr<market::TMarketAppearanceStorage>
makeMarketAppearanceStorage(const std::vector<TMarketEntrySpec>& Specs)
{
    auto pStorage = std::make_shared<market::TMarketAppearanceStorage>(
        std::make_shared<appearances::TAppearanceInstanceFactory>(generatedAppearancesManager()));
    std::vector<appearances::TAppearanceType> Entries;
    for (const TMarketEntrySpec& Spec : Specs)
    {
        Entries.push_back(makeMarketEntry(Spec));
    }
    // All entries go in with one setEntries call; tests can call it again to replace them.
    pStorage->setEntries(Entries);
    return pStorage;
}

inline std::shared_ptr<game::TPlayerData> makeMarketPlayer(qint64 Bank = 0, qint64 Inventory = 0)
{
    auto pPlayer = std::make_shared<game::TPlayerData>(0, 0);
    pPlayer->setBankBalance(Bank);
    pPlayer->setInventoryBalance(Inventory);
    return pPlayer;
}

} // namespace quelm::test
