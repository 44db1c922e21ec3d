/*
 * Holds the market's object types sorted by id and answers the market dialog's lookups over them.
 * setEntries fills the store with only the types that have market properties. findEntry then
 * binary-searches by id, and itemName and maximumTradeAmount build on it. The name search and the
 * category listing scan every entry and return pointers sorted by market name. Those pointers
 * point into the stored vector, so they must not be kept past the next setEntries.
 */
#include "market/marketappearancestorage.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/objectappearanceinstance.h"
#include "shared/coordinate.h"

#include <algorithm>

namespace quelm::market
{

namespace
{

// Relies on the weapon categories having contiguous values from Ammunition to WandsRods, both ends
// included.
bool isWeaponGroupCategory(EMarketCategory Category)
{
    const auto Value = static_cast<qint32>(Category);
    return Value >= static_cast<qint32>(EMarketCategory::Ammunition) &&
           Value <= static_cast<qint32>(EMarketCategory::WandsRods);
}

// A plain category matches only itself, while MarketCategoryAllWeapons also takes every category
// of the weapon range.
bool categoryMatches(EMarketCategory EntryCategory, EMarketCategory Requested)
{
    return EntryCategory == Requested ||
           (Requested == MarketCategoryAllWeapons && isWeaponGroupCategory(EntryCategory));
}

// Compares market names without regard to case; std::sort is not stable, so names equal up to case
// come out in no fixed order. Every pointer must carry market properties, which setEntries
// ensures.
void sortByMarketName(TMarketAppearanceStorage::TEntryList& Entries)
{
    std::sort(Entries.begin(), Entries.end(),
              [](const appearances::TAppearanceType* pLeft, const appearances::TAppearanceType* pRight)
              {
                  return QString::compare(pLeft->m_pMarketProperties->m_Name,
                                          pRight->m_pMarketProperties->m_Name, Qt::CaseInsensitive) < 0;
              });
}

} // namespace

TMarketAppearanceStorage::TMarketAppearanceStorage(
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory)
    : m_pFactory(std::move(pFactory))
{
}

TMarketAppearanceStorage::~TMarketAppearanceStorage() = default;

void TMarketAppearanceStorage::setEntries(const std::vector<appearances::TAppearanceType>& Entries)
{
    m_Entries.clear();
    m_Entries.reserve(Entries.size());
    // A type without market properties could not answer any market question; it never reaches
    // the market.
    std::copy_if(Entries.begin(), Entries.end(), std::back_inserter(m_Entries),
                 [](const appearances::TAppearanceType& Type)
                 { return Type.m_pMarketProperties != nullptr; });
    // The id order is what lets findEntry use lower_bound; entries stored in any other order would
    // make its lookups miss.
    std::sort(m_Entries.begin(), m_Entries.end(),
              [](const appearances::TAppearanceType& Left, const appearances::TAppearanceType& Right)
              { return Left.m_ID < Right.m_ID; });
}

TMarketAppearanceStorage::TEntryList TMarketAppearanceStorage::findEntriesByName(const QString& Text) const
{
    TEntryList Result;
    if (Text.isEmpty())
    {
        return Result;
    }
    for (const appearances::TAppearanceType& Entry : m_Entries)
    {
        if (Entry.m_pMarketProperties->m_Name.contains(Text, Qt::CaseInsensitive))
        {
            Result.push_back(&Entry);
        }
    }
    sortByMarketName(Result);
    return Result;
}

TMarketAppearanceStorage::TEntryList
TMarketAppearanceStorage::entriesOfCategory(EMarketCategory Category) const
{
    TEntryList Result;
    for (const appearances::TAppearanceType& Entry : m_Entries)
    {
        if (categoryMatches(Entry.m_pMarketProperties->m_Category, Category))
        {
            Result.push_back(&Entry);
        }
    }
    sortByMarketName(Result);
    return Result;
}

std::shared_ptr<appearances::TAppearanceInstance>
TMarketAppearanceStorage::createAppearanceInstance(quint16 TypeId) const
{
    // Builds an instance of the type with zero for the factory's other numeric arguments and the
    // origin as its coordinate.
    return m_pFactory->createObjectInstance(TypeId, 0, ::shared::TCoordinate(0, 0, 0), 0);
}

QString TMarketAppearanceStorage::itemName(quint16 TypeId) const
{
    const appearances::TAppearanceType* pEntry = findEntry(TypeId);
    return pEntry ? pEntry->m_pMarketProperties->m_Name : QStringLiteral("unknown item");
}

quint32 TMarketAppearanceStorage::maximumTradeAmount(quint16 TypeId) const
{
    const appearances::TAppearanceType* pEntry = findEntry(TypeId);
    if (!pEntry)
    {
        return 0;
    }
    // An unknown id gives 0, so no positive amount fits within it; a cumulative type allows 64000
    // per trade, any other 2000.
    return pEntry->m_Cumulative ? 64000 : 2000;
}

const appearances::TAppearanceType* TMarketAppearanceStorage::findEntry(quint16 TypeId) const
{
    const auto It = std::lower_bound(m_Entries.begin(), m_Entries.end(), TypeId,
                                     [](const appearances::TAppearanceType& Entry, quint16 Id)
                                     { return Entry.m_ID < Id; });
    // lower_bound stops at the first id not below TypeId, and the equality test rejects a larger
    // neighbour: with ids 3 and 7, a query for 5 lands on 7 and returns null.
    return It != m_Entries.end() && It->m_ID == TypeId ? &*It : nullptr;
}

} // namespace quelm::market
