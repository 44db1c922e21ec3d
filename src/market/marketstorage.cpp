/*
 * Keeps the market state of one session and works out offer limits. The category or name search
 * runs through rebuildCategoryItems and passesFilter, which filter appearance entries by the
 * player's level, vocation and weapon slot. Depot counts, coins and gold feed the fee and
 * maximum-amount math. Browse results go into three TOfferSides pairs, and m_LastBrowseCode, which
 * all three share, decides whether a new answer is merged into a list or replaces it. Changes are
 * announced through signals that the dialog models follow.
 */
#include "market/marketstorage.h"

#include "game/playerdata.h"
#include "market/marketappearancestorage.h"

#include <algorithm>
#include <utility>

namespace quelm::market
{

namespace
{

// The clothes slot values passesFilter compares against for the one-hand and two-hand weapon
// filters.
constexpr quint16 ClothesSlotOneHandWeapon = 6;
constexpr quint16 ClothesSlotTwoHandWeapon = 0;

} // namespace

quint32 marketCreationFee(quint32 Amount, quint32 PiecePrice)
{
    // The product is taken in 64 bits so large amounts times prices cannot wrap. For example, 5
    // pieces at 300 gives (1500 + 99) / 100 = 15, which the clamp raises to 20.
    const quint64 Fee = (quint64(Amount) * PiecePrice + 99) / 100;
    return static_cast<quint32>(std::clamp<quint64>(Fee, 20, 1000));
}

TMarketStorage::TMarketStorage(std::shared_ptr<TMarketAppearanceStorage> pMarketAppearanceStorage,
                               std::shared_ptr<game::TPlayerData> pPlayerData)
    : m_pMarketAppearanceStorage(std::move(pMarketAppearanceStorage)), m_pPlayerData(std::move(pPlayerData))
{
    // These registrations let the types travel through queued signal connections and QVariant.
    qRegisterMetaType<std::vector<TMarketCategoryItem>>("std::vector<quelm::market::TMarketCategoryItem>");
    qRegisterMetaType<TMarketItemDetails>("quelm::market::TMarketItemDetails");
    qRegisterMetaType<TMarketOfferList>("quelm::market::TMarketOfferList");
    qRegisterMetaType<TActiveOfferCount>("quelm::market::TActiveOfferCount");
    reset();
}

TMarketStorage::~TMarketStorage() = default;

// Depot item counts and the coin balance are not touched here, so they outlive a reset.
void TMarketStorage::reset()
{
    m_Category = MarketCategoryNone;
    m_ActiveOfferCount = 0;
    m_NameFilter.clear();
    m_Filter = TMarketItemFilter();
    m_CategoryItems.clear();
    m_LastBrowseCode = 0;
    m_ItemDetails = TMarketItemDetails();
    m_Offers.clear();
    m_OwnOffers.clear();
    m_History.clear();
}

void TMarketStorage::searchCategoryItems(const QString& NameFilter, TMarketItemFilter Filter)
{
    // Repeating the same search does nothing: no rebuild and no signal.
    if (NameFilter == m_NameFilter && Filter == m_Filter)
    {
        return;
    }
    // A name search leaves any selected category, just as selecting a category clears the name
    // filter below.
    m_Category = MarketCategoryNone;
    m_NameFilter = NameFilter;
    m_Filter = Filter;
    rebuildCategoryItems(m_pMarketAppearanceStorage->findEntriesByName(NameFilter));
}

void TMarketStorage::selectCategory(EMarketCategory Category, TMarketItemFilter Filter)
{
    if (Category == m_Category && Filter == m_Filter)
    {
        return;
    }
    m_Category = Category;
    m_Filter = Filter;
    m_NameFilter.clear();
    rebuildCategoryItems(m_pMarketAppearanceStorage->entriesOfCategory(Category));
}

// Every entry passed in must carry market properties, since this loop and passesFilter dereference
// them without a check.
void TMarketStorage::rebuildCategoryItems(const std::vector<const appearances::TAppearanceType*>& Entries)
{
    m_CategoryItems.clear();
    for (const appearances::TAppearanceType* pEntry : Entries)
    {
        if (passesFilter(*pEntry))
        {
            m_CategoryItems.push_back(
                TMarketCategoryItem{pEntry->m_ID,
                                    m_pMarketAppearanceStorage->createAppearanceInstance(
                                        pEntry->m_pMarketProperties->m_ShowAsObjectID),
                                    *pEntry->m_pMarketProperties});
        }
    }
    emit categoryItemListUpdated(m_CategoryItems);
}

bool TMarketStorage::passesFilter(const appearances::TAppearanceType& Entry) const
{
    const TAppearanceMarketProperties& Properties = *Entry.m_pMarketProperties;
    if (m_Filter.filterByLevel && Properties.m_MinimumLevel > m_pPlayerData->getLevel())
    {
        return false;
    }
    // Items that list no professions pass the vocation filter for every vocation.
    if (m_Filter.filterByVocation && !Properties.m_Professions.empty() &&
        std::find(Properties.m_Professions.begin(), Properties.m_Professions.end(),
                  m_pPlayerData->getVocation()) == Properties.m_Professions.end())
    {
        return false;
    }
    if (m_Filter.onlyOneHandWeapons &&
        !(Entry.m_HasClothes && Entry.m_ClothesSlot == ClothesSlotOneHandWeapon))
    {
        return false;
    }
    if (m_Filter.onlyTwoHandWeapons &&
        !(Entry.m_HasClothes && Entry.m_ClothesSlot == ClothesSlotTwoHandWeapon))
    {
        return false;
    }
    return true;
}

void TMarketStorage::advanceCategoryItemAnimations(const qint64& Time)
{
    bool Advanced = false;
    // Only animated instances are advanced, and the signal fires once for the whole pass, not once
    // per item.
    for (const TMarketCategoryItem& Item : m_CategoryItems)
    {
        if (Item.appearanceInstance && Item.appearanceInstance->appearanceType() &&
            Item.appearanceInstance->appearanceType()->isAnimated())
        {
            Item.appearanceInstance->advanceAnimation(Time);
            Advanced = true;
        }
    }
    if (Advanced)
    {
        emit categoryItemPropertyUpdated();
    }
}

const std::vector<TMarketCategoryItem>& TMarketStorage::categoryItems() const
{
    return m_CategoryItems;
}

std::shared_ptr<TMarketAppearanceStorage> TMarketStorage::marketAppearanceStorage() const
{
    return m_pMarketAppearanceStorage;
}

void TMarketStorage::setDepotItemCounts(const TDepotItemCounts& Counts)
{
    // Only the listed category items are compared, since only their shown depot counts can change;
    // the offer signals below are emitted whatever changed.
    bool ListedItemChanged = false;
    for (const TMarketCategoryItem& Item : m_CategoryItems)
    {
        const auto TypeId = static_cast<quint16>(Item.appearanceTypeId);
        const auto Old = m_DepotItemCounts.find(TypeId);
        const auto New = Counts.find(TypeId);
        const bool OldPresent = Old != m_DepotItemCounts.end();
        const bool NewPresent = New != Counts.end();
        if (OldPresent != NewPresent || (OldPresent && Old->second != New->second))
        {
            ListedItemChanged = true;
            break;
        }
    }
    m_DepotItemCounts = Counts;
    emit marketOffersChanged();
    emit offerRowsOutdated();
    if (ListedItemChanged)
    {
        emit categoryItemPropertyUpdated();
    }
}

void TMarketStorage::setCoinBalance(quint32 Count)
{
    if (Count == m_CoinCount)
    {
        return;
    }
    m_CoinCount = Count;
    // Passing the unchanged map back through setDepotItemCounts re-emits the offer signals so rows
    // see the new coin count. Because the map itself is the same, categoryItemPropertyUpdated is
    // not emitted here.
    const TDepotItemCounts Counts = m_DepotItemCounts;
    setDepotItemCounts(Counts);
}

quint32 TMarketStorage::depotItemCount(quint16 TypeId) const
{
    // Coins are not kept in the depot map; their count comes only from setCoinBalance.
    if (TypeId == MarketCoinAppearanceTypeId)
    {
        return m_CoinCount;
    }
    const auto It = m_DepotItemCounts.find(TypeId);
    return It == m_DepotItemCounts.end() ? 0 : It->second;
}

quint64 TMarketStorage::playerGold() const
{
    // Negative balances count as 0.
    const qint64 Bank = std::max<qint64>(0, m_pPlayerData->getBankBalance());
    const qint64 Inventory = std::max<qint64>(0, m_pPlayerData->getInventoryBalance());
    return quint64(Bank) + quint64(Inventory);
}

quint32 TMarketStorage::maximumOfferCreationAmount(quint16 TypeId, qint32 OfferKind, quint32 PiecePrice) const
{
    const quint64 Limit = m_pMarketAppearanceStorage->maximumTradeAmount(TypeId);
    const quint64 Gold = playerGold();
    // A sell offer is bounded by the trade limit, the depot count and what the fee allows. With
    // under 20 gold or a price of 0 nothing can be offered. At 1000 gold or more, the fee cap is
    // always covered.
    if (OfferKind == MarketOfferTypeSell)
    {
        quint64 FeeLimit = 0;
        if (PiecePrice == 0 || Gold < 20)
        {
            FeeLimit = 0;
        }
        else if (Gold >= 1000)
        {
            FeeLimit = Limit;
        }
        else
        {
            FeeLimit = (Gold * 100 - 99) / PiecePrice;
        }
        return static_cast<quint32>(std::min({Limit, quint64(depotItemCount(TypeId)), FeeLimit}));
    }

    // A buy offer at price 0 allows no amount, and this check also keeps the division below away
    // from 0.
    if (PiecePrice == 0)
    {
        return 0;
    }
    // The largest amount whose price and fee the gold covers. The cost grows with the amount, so a
    // binary search over the amounts the trade limit allows finds it in a few steps.
    const auto Affordable = [Gold, PiecePrice](quint64 Amount)
    { return Amount * PiecePrice + marketCreationFee(static_cast<quint32>(Amount), PiecePrice) <= Gold; };
    quint64 Low = 0;
    // No amount above Gold / PiecePrice can be affordable, so that bounds the search and keeps
    // Amount * PiecePrice within the gold.
    quint64 High = std::min(Limit, Gold / PiecePrice);
    while (Low < High)
    {
        // The midpoint is rounded up so that Low = Middle always makes progress. With 1000 gold at
        // price 10, 98 costs 980 + 20 = 1000 and fits, while 99 costs 990 + 20 and does not, so
        // the result is 98.
        const quint64 Middle = Low + (High - Low + 1) / 2;
        if (Affordable(Middle))
        {
            Low = Middle;
        }
        else
        {
            High = Middle - 1;
        }
    }
    return static_cast<quint32>(Low);
}

TActiveOfferCount TMarketStorage::activeOfferCount() const
{
    return m_ActiveOfferCount;
}

void TMarketStorage::setActiveOfferCount(TActiveOfferCount Count)
{
    if (Count != m_ActiveOfferCount)
    {
        m_ActiveOfferCount = Count;
        emit activeOfferCountChanged(Count);
    }
}

const TMarketItemDetails& TMarketStorage::marketItemDetails() const
{
    return m_ItemDetails;
}

void TMarketStorage::setMarketItemDetails(const TMarketItemDetails& Details)
{
    m_ItemDetails = Details;
    emit marketItemDetailsChanged(m_ItemDetails);
    // The detail statistics feed the usual price that offer rows show, so the rows are marked
    // outdated as well.
    emit offerRowsOutdated();
}

TMarketOfferList TMarketStorage::marketOffers() const
{
    return m_Offers.copy();
}

void TMarketStorage::setMarketOffers(quint16 BrowseCode, const TMarketOfferList& Offers)
{
    // A second answer to the same browse code is merged; any other code replaces the list. Since
    // the code is shared with the own-offers and history lists, browsing one of those in between
    // makes the next item browse replace again.
    m_Offers.mergeOrReplace(Offers, BrowseCode == m_LastBrowseCode);
    m_LastBrowseCode = BrowseCode;
    emit marketOffersChanged();
}

TMarketOfferList TMarketStorage::marketHistory() const
{
    return m_History.copy();
}

void TMarketStorage::setMarketHistory(const TMarketOfferList& Offers)
{
    m_History.mergeOrReplace(Offers, m_LastBrowseCode == MarketBrowseOwnHistory);
    m_LastBrowseCode = MarketBrowseOwnHistory;
    emit marketHistoryChanged();
}

TMarketOfferList TMarketStorage::marketOwnOffers() const
{
    return m_OwnOffers.copy();
}

void TMarketStorage::setMarketOwnOffers(const TMarketOfferList& Offers)
{
    m_OwnOffers.mergeOrReplace(Offers, m_LastBrowseCode == MarketBrowseOwnOffers);
    m_LastBrowseCode = MarketBrowseOwnOffers;
    emit marketOwnOffersChanged();
}

const TMarketOfferSide& TMarketStorage::offerSide(EMarketOfferList List, EMarketOfferType Kind) const
{
    const TOfferSides& Sides = sidesOf(List);
    return Kind == MarketOfferTypeBuy ? Sides.buy : Sides.sell;
}

const TMarketOffer* TMarketStorage::findOffer(EMarketOfferList List, quint32 TerminationTimestamp,
                                              quint32 Counter) const
{
    const TOfferSides& Sides = sidesOf(List);
    // The buy side is searched first, so an identity listed on both sides resolves to its buy
    // offer.
    const TMarketOffer* pOffer = Sides.buy.find(TerminationTimestamp, Counter);
    return pOffer != nullptr ? pOffer : Sides.sell.find(TerminationTimestamp, Counter);
}

TMarketStorage::TOfferSides& TMarketStorage::sidesOf(EMarketOfferList List)
{
    // The non-const overload reuses the const one so the mapping from list to member exists in one
    // place.
    return const_cast<TOfferSides&>(std::as_const(*this).sidesOf(List));
}

const TMarketStorage::TOfferSides& TMarketStorage::sidesOf(EMarketOfferList List) const
{
    switch (List)
    {
    case EMarketOfferList::History:
        return m_History;
    case EMarketOfferList::Own:
        return m_OwnOffers;
    case EMarketOfferList::Browsed:
        break;
    }
    // Browsed, and any value the switch does not name, maps to the browsed list.
    return m_Offers;
}

// Both sides share one order and the same cap of MaximumOffersPerList.
TMarketStorage::TOfferSides::TOfferSides(TMarketOfferSide::EOrder Order)
    : buy(Order, MaximumOffersPerList), sell(Order, MaximumOffersPerList)
{
}

TMarketOfferList TMarketStorage::TOfferSides::copy() const
{
    return TMarketOfferList{buy.offers(), sell.offers()};
}

void TMarketStorage::TOfferSides::mergeOrReplace(const TMarketOfferList& Incoming, bool Merge)
{
    // Each side is merged or replaced on its own, so each emits its own row signals.
    if (Merge)
    {
        buy.merge(Incoming.buyOffers);
        sell.merge(Incoming.sellOffers);
    }
    else
    {
        buy.replace(Incoming.buyOffers);
        sell.replace(Incoming.sellOffers);
    }
}

void TMarketStorage::TOfferSides::clear()
{
    buy.clear();
    sell.clear();
}

} // namespace quelm::market
