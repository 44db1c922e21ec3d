/*
 * Holds one market item row for the dialog: its type ID, name, sprite and depot count, exposed as
 * properties. Change signals fire only when a value actually changes. fromCategoryItem builds a
 * row from a category item and the market storage, and refresh later pulls the two live values,
 * count and sprite, from them again.
 */
#include "market/displaymarketitem.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "market/marketcategory.h"
#include "market/marketcategoryitem.h"
#include "market/marketstorage.h"
#include "market/markettexts.h"

#include <algorithm>

namespace quelm::market
{

namespace
{

qint32 depotCountOf(const TMarketCategoryItem& Item, const TMarketStorage& Storage)
{
    // The view shows an int; counts beyond it read as the largest one.
    const quint32 Count = Storage.depotItemCount(static_cast<quint16>(Item.appearanceTypeId));
    return static_cast<qint32>(std::min<quint32>(Count, 0x7FFFFFFF));
}

appearances::TSpriteInfoPointer currentSprite(const TMarketCategoryItem& Item)
{
    return Item.appearanceInstance ? Item.appearanceInstance->currentSpriteInfo() : nullptr;
}

} // namespace

TDisplayMarketItem::TDisplayMarketItem(quint16 AppearanceTypeId,
                                       appearances::TSpriteInfoPointer pDisplaySprite, QString Text)
    : m_AppearanceTypeId(AppearanceTypeId), m_pDisplaySprite(std::move(pDisplaySprite)),
      m_Text(std::move(Text))
{
}

int TDisplayMarketItem::appearanceTypeID() const
{
    return m_AppearanceTypeId;
}

QString TDisplayMarketItem::text() const
{
    return m_Text;
}

bool TDisplayMarketItem::displayItemCountInDepot() const
{
    // The market coin row shows no depot count.
    return m_AppearanceTypeId != MarketCoinAppearanceTypeId;
}

QString TDisplayMarketItem::prettyItemCountInDepot() const
{
    return market::prettyItemCountInDepot(m_ItemCountInDepot);
}

QVariant TDisplayMarketItem::displaySprite() const
{
    return appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(m_pDisplaySprite);
}

int TDisplayMarketItem::itemCountInDepot() const
{
    return m_ItemCountInDepot;
}

void TDisplayMarketItem::setItemCountInDepot(qint32 Count)
{
    // Equal counts emit nothing, so repeated refreshes stay quiet. A row starts at 0, so a zero
    // count from the storage emits nothing either.
    if (Count != m_ItemCountInDepot)
    {
        m_ItemCountInDepot = Count;
        emit textChanged();
        emit itemCountInDepotChanged();
    }
}

void TDisplayMarketItem::setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite)
{
    // Change is detected through the sprite-info wrapper's comparison, not by comparing the raw
    // pointers.
    if (appearances::TAppearanceInstanceSpriteInfoWrapper(pDisplaySprite) !=
        appearances::TAppearanceInstanceSpriteInfoWrapper(m_pDisplaySprite))
    {
        m_pDisplaySprite = std::move(pDisplaySprite);
        emit displaySpriteChanged();
    }
}

std::unique_ptr<TDisplayMarketItem> TDisplayMarketItem::fromCategoryItem(const TMarketCategoryItem& Item,
                                                                         const TMarketStorage& Storage)
{
    auto pRow = std::make_unique<TDisplayMarketItem>(static_cast<quint16>(Item.appearanceTypeId),
                                                     currentSprite(Item), Item.marketProperties.m_Name);
    // Set after construction, so the count goes through the same clamp as refresh. The row is not
    // returned yet, so any signals emitted here have no listeners.
    pRow->setItemCountInDepot(depotCountOf(Item, Storage));
    return pRow;
}

void TDisplayMarketItem::refresh(const TMarketCategoryItem& Item, const TMarketStorage& Storage)
{
    // Text and type ID stay as built; only count and sprite follow the item.
    setItemCountInDepot(depotCountOf(Item, Storage));
    setDisplaySprite(currentSprite(Item));
}

} // namespace quelm::market
