#pragma once

#include "market/marketcategory.h"
#include "market/marketcategoryitem.h"
#include "market/marketitemdetails.h"
#include "market/marketitemfilter.h"
#include "market/marketofferlist.h"
#include "market/marketofferside.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstddef>

#include <map>
#include <memory>
#include <vector>

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::market
{

class TMarketAppearanceStorage;

// The fee for creating an offer: amount x piece price / 100 rounded up, at least 20 and at most
// 1000 gold.
quint32 marketCreationFee(quint32 Amount, quint32 PiecePrice);

// The most offers one side of an offer list keeps: more than one browse message can carry (each
// offer takes at least 12 of a frame's 65,535 bytes).
constexpr std::size_t MaximumOffersPerList = 6000;

// The three offer lists a market dialog shows.
enum class EMarketOfferList
{
    Browsed,
    History,
    Own,
};

// The market browse state of one session: depot counts and coins, the category or name search
// with its item list, the browsed item's details and the offer lists of the last browses.
class TMarketStorage : public QObject
{
    Q_OBJECT

public:
    using TDepotItemCounts = std::map<quint16, quint32>;

    TMarketStorage(std::shared_ptr<TMarketAppearanceStorage> pMarketAppearanceStorage,
                   std::shared_ptr<game::TPlayerData> pPlayerData);
    ~TMarketStorage() override;

signals:
    void categoryItemListUpdated(const std::vector<quelm::market::TMarketCategoryItem>& Items);
    void categoryItemPropertyUpdated();
    void activeOfferCountChanged(quelm::market::TActiveOfferCount Count);
    void marketItemDetailsChanged(const quelm::market::TMarketItemDetails& Details);
    // After each list the market sent, merged or in place of the one before; the sides tell which
    // rows changed.
    void marketOffersChanged();
    void marketHistoryChanged();
    void marketOwnOffersChanged();
    // What a shown offer row says of the player's depot and of the item's usual price changed.
    void offerRowsOutdated();

public slots:
    virtual void reset();
    virtual void searchCategoryItems(const QString& NameFilter, quelm::market::TMarketItemFilter Filter);
    virtual void selectCategory(quelm::market::EMarketCategory Category,
                                quelm::market::TMarketItemFilter Filter);
    virtual void advanceCategoryItemAnimations(const qint64& Time);

public:
    virtual const std::vector<TMarketCategoryItem>& categoryItems() const;
    virtual std::shared_ptr<TMarketAppearanceStorage> marketAppearanceStorage() const;
    virtual void setDepotItemCounts(const TDepotItemCounts& Counts);
    virtual void setCoinBalance(quint32 Count);
    virtual quint32 depotItemCount(quint16 TypeId) const;
    virtual quint32 maximumOfferCreationAmount(quint16 TypeId, qint32 OfferKind, quint32 PiecePrice) const;
    virtual TActiveOfferCount activeOfferCount() const;
    virtual void setActiveOfferCount(TActiveOfferCount Count);
    virtual const TMarketItemDetails& marketItemDetails() const;
    virtual void setMarketItemDetails(const TMarketItemDetails& Details);
    // Copies of the lists, in the order shown.
    virtual TMarketOfferList marketOffers() const;
    virtual void setMarketOffers(quint16 BrowseCode, const TMarketOfferList& Offers);
    virtual TMarketOfferList marketHistory() const;
    virtual void setMarketHistory(const TMarketOfferList& Offers);
    virtual TMarketOfferList marketOwnOffers() const;
    virtual void setMarketOwnOffers(const TMarketOfferList& Offers);
    const TMarketOfferSide& offerSide(EMarketOfferList List, EMarketOfferType Kind) const;
    // The first offer of that identity on either side of a list, or null.
    const TMarketOffer* findOffer(EMarketOfferList List, quint32 TerminationTimestamp, quint32 Counter) const;

    EMarketCategory selectedCategory() const { return m_Category; }
    const QString& nameFilter() const { return m_NameFilter; }

private:
    void rebuildCategoryItems(const std::vector<const appearances::TAppearanceType*>& Entries);
    bool passesFilter(const appearances::TAppearanceType& Entry) const;
    struct TOfferSides
    {
        explicit TOfferSides(TMarketOfferSide::EOrder Order);
        TMarketOfferList copy() const;
        void mergeOrReplace(const TMarketOfferList& Incoming, bool Merge);
        void clear();
        TMarketOfferSide buy;
        TMarketOfferSide sell;
    };
    TOfferSides& sidesOf(EMarketOfferList List);
    const TOfferSides& sidesOf(EMarketOfferList List) const;
    quint64 playerGold() const;

    std::shared_ptr<TMarketAppearanceStorage> m_pMarketAppearanceStorage;
    TDepotItemCounts m_DepotItemCounts;
    quint32 m_CoinCount = 0;
    TActiveOfferCount m_ActiveOfferCount = 0;
    EMarketCategory m_Category = MarketCategoryNone;
    QString m_NameFilter;
    TMarketItemFilter m_Filter;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    std::vector<TMarketCategoryItem> m_CategoryItems;
    quint16 m_LastBrowseCode = 0;
    TMarketItemDetails m_ItemDetails;
    TOfferSides m_Offers{TMarketOfferSide::EOrder::BestPriceFirst};
    TOfferSides m_OwnOffers{TMarketOfferSide::EOrder::AsListed};
    TOfferSides m_History{TMarketOfferSide::EOrder::AsListed};
};

} // namespace quelm::market
