#include "market/marketstorage.h"

#include "game/playerdata.h"
#include "market/marketappearancestorage.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace quelm::market
{

namespace
{

constexpr quint16 ClothesSlotOneHandWeapon = 6;
constexpr quint16 ClothesSlotTwoHandWeapon = 0;

quint64 identityOf(const TMarketOffer& Offer)
{
    return (quint64(Offer.terminationTimestamp) << 32) | Offer.counter;
}

// Offers with an amount of 0 remove the stored offer of the same identity (the first one, when a
// server listed it twice); others replace it in place or are appended. One pass with an index by
// identity: looking each incoming offer up in the stored list would take the product of both
// lengths, seconds for two long lists.
void mergeOffers(std::vector<TMarketOffer>& Stored, const std::vector<TMarketOffer>& Incoming)
{
    std::unordered_map<quint64, std::deque<std::size_t>> Places;
    Places.reserve(Stored.size() + Incoming.size());
    for (std::size_t Place = 0; Place < Stored.size(); ++Place)
    {
        Places[identityOf(Stored[Place])].push_back(Place);
    }
    std::vector<bool> Removed(Stored.size(), false);
    for (const TMarketOffer& Offer : Incoming)
    {
        std::deque<std::size_t>& Same = Places[identityOf(Offer)];
        if (Same.empty())
        {
            Same.push_back(Stored.size());
            Stored.push_back(Offer);
            Removed.push_back(false);
        }
        else if (Offer.amount != 0)
        {
            Stored[Same.front()] = Offer;
        }
        else
        {
            Removed[Same.front()] = true;
            Same.pop_front();
        }
    }
    std::size_t Kept = 0;
    for (std::size_t Place = 0; Place < Stored.size(); ++Place)
    {
        if (!Removed[Place])
        {
            if (Kept != Place)
            {
                Stored[Kept] = std::move(Stored[Place]);
            }
            ++Kept;
        }
    }
    Stored.resize(Kept);
}

void mergeOrReplace(TMarketOfferList& Stored, const TMarketOfferList& Incoming, bool Merge)
{
    if (Merge)
    {
        mergeOffers(Stored.buyOffers, Incoming.buyOffers);
        mergeOffers(Stored.sellOffers, Incoming.sellOffers);
    }
    else
    {
        Stored = Incoming;
    }
}

// A list keeps its first offers only, in the order it shows them: the best prices of an item, the
// first entries of a history. A server that keeps merging new offers into one list would otherwise
// grow it without end.
void keepFirstOffers(TMarketOfferList& Offers)
{
    for (std::vector<TMarketOffer>* pSide : {&Offers.buyOffers, &Offers.sellOffers})
    {
        if (pSide->size() > MaximumOffersPerList)
        {
            pSide->resize(MaximumOffersPerList);
        }
    }
}

bool offerLess(const TMarketOffer& Left, const TMarketOffer& Right)
{
    if (Left.kind != Right.kind)
    {
        return Left.kind < Right.kind;
    }
    if (Left.piecePrice != Right.piecePrice)
    {
        // The best price first: the highest bid, the lowest ask.
        return Left.kind == MarketOfferTypeBuy ? Left.piecePrice > Right.piecePrice
                                               : Left.piecePrice < Right.piecePrice;
    }
    if (Left.terminationTimestamp != Right.terminationTimestamp)
    {
        return Left.terminationTimestamp < Right.terminationTimestamp;
    }
    return Left.counter < Right.counter;
}

} // namespace

quint32 marketCreationFee(quint32 Amount, quint32 PiecePrice)
{
    const quint64 Fee = (quint64(Amount) * PiecePrice + 99) / 100;
    return static_cast<quint32>(std::clamp<quint64>(Fee, 20, 1000));
}

TMarketStorage::TMarketStorage(std::shared_ptr<TMarketAppearanceStorage> pMarketAppearanceStorage,
                               std::shared_ptr<game::TPlayerData> pPlayerData)
    : m_pMarketAppearanceStorage(std::move(pMarketAppearanceStorage)), m_pPlayerData(std::move(pPlayerData))
{
    qRegisterMetaType<std::vector<TMarketCategoryItem>>("std::vector<quelm::market::TMarketCategoryItem>");
    qRegisterMetaType<TMarketItemDetails>("quelm::market::TMarketItemDetails");
    qRegisterMetaType<TMarketOfferList>("quelm::market::TMarketOfferList");
    qRegisterMetaType<TActiveOfferCount>("quelm::market::TActiveOfferCount");
    reset();
}

TMarketStorage::~TMarketStorage() = default;

void TMarketStorage::reset()
{
    m_Category = MarketCategoryNone;
    m_ActiveOfferCount = 0;
    m_NameFilter.clear();
    m_Filter = TMarketItemFilter();
    m_CategoryItems.clear();
    m_LastBrowseCode = 0;
    m_ItemDetails = TMarketItemDetails();
    m_Offers = TMarketOfferList();
    m_OwnOffers = TMarketOfferList();
    m_History = TMarketOfferList();
}

void TMarketStorage::searchCategoryItems(const QString& NameFilter, TMarketItemFilter Filter)
{
    if (NameFilter == m_NameFilter && Filter == m_Filter)
    {
        return;
    }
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
    emit marketOffersChanged(m_Offers);
    if (ListedItemChanged)
    {
        emit categoryItemPropertyUpdated();
    }
}

void TMarketStorage::setCoinBalance(quint32 Count)
{
    m_CoinCount = Count;
    const TDepotItemCounts Counts = m_DepotItemCounts;
    setDepotItemCounts(Counts);
}

quint32 TMarketStorage::depotItemCount(quint16 TypeId) const
{
    if (TypeId == MarketCoinAppearanceTypeId)
    {
        return m_CoinCount;
    }
    const auto It = m_DepotItemCounts.find(TypeId);
    return It == m_DepotItemCounts.end() ? 0 : It->second;
}

quint64 TMarketStorage::playerGold() const
{
    const qint64 Bank = std::max<qint64>(0, m_pPlayerData->getBankBalance());
    const qint64 Inventory = std::max<qint64>(0, m_pPlayerData->getInventoryBalance());
    return quint64(Bank) + quint64(Inventory);
}

quint32 TMarketStorage::maximumOfferCreationAmount(quint16 TypeId, qint32 OfferKind, quint32 PiecePrice) const
{
    const quint64 Limit = m_pMarketAppearanceStorage->maximumTradeAmount(TypeId);
    const quint64 Gold = playerGold();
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

    if (PiecePrice == 0)
    {
        return 0;
    }
    // The largest amount whose price and fee the gold covers. The cost grows with the amount, so a
    // binary search over the amounts the trade limit allows finds it in a few steps.
    const auto Affordable = [Gold, PiecePrice](quint64 Amount)
    { return Amount * PiecePrice + marketCreationFee(static_cast<quint32>(Amount), PiecePrice) <= Gold; };
    quint64 Low = 0;
    quint64 High = std::min(Limit, Gold / PiecePrice);
    while (Low < High)
    {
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
}

const TMarketOfferList& TMarketStorage::marketOffers() const
{
    return m_Offers;
}

void TMarketStorage::setMarketOffers(quint16 BrowseCode, const TMarketOfferList& Offers)
{
    mergeOrReplace(m_Offers, Offers, BrowseCode == m_LastBrowseCode);
    std::stable_sort(m_Offers.buyOffers.begin(), m_Offers.buyOffers.end(), offerLess);
    std::stable_sort(m_Offers.sellOffers.begin(), m_Offers.sellOffers.end(), offerLess);
    keepFirstOffers(m_Offers);
    m_LastBrowseCode = BrowseCode;
    emit marketOffersChanged(m_Offers);
}

const TMarketOfferList& TMarketStorage::marketHistory() const
{
    return m_History;
}

void TMarketStorage::setMarketHistory(const TMarketOfferList& Offers)
{
    mergeOrReplace(m_History, Offers, m_LastBrowseCode == MarketBrowseOwnHistory);
    keepFirstOffers(m_History);
    m_LastBrowseCode = MarketBrowseOwnHistory;
    emit marketHistoryChanged(m_History);
}

const TMarketOfferList& TMarketStorage::marketOwnOffers() const
{
    return m_OwnOffers;
}

void TMarketStorage::setMarketOwnOffers(const TMarketOfferList& Offers)
{
    mergeOrReplace(m_OwnOffers, Offers, m_LastBrowseCode == MarketBrowseOwnOffers);
    keepFirstOffers(m_OwnOffers);
    m_LastBrowseCode = MarketBrowseOwnOffers;
    emit marketOwnOffersChanged(m_OwnOffers);
}

} // namespace quelm::market
