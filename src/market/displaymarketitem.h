#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace quelm::market
{

class TMarketStorage;
struct TMarketCategoryItem;

// One item row of the market dialog's item list.
class TDisplayMarketItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int appearanceTypeID READ appearanceTypeID CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool displayItemCountInDepot READ displayItemCountInDepot CONSTANT)
    Q_PROPERTY(QString prettyItemCountInDepot READ prettyItemCountInDepot NOTIFY itemCountInDepotChanged)
    Q_PROPERTY(QVariant displaySprite READ displaySprite NOTIFY displaySpriteChanged)
    Q_PROPERTY(int itemCountInDepot READ itemCountInDepot NOTIFY itemCountInDepotChanged)

public:
    TDisplayMarketItem(quint16 AppearanceTypeId, appearances::TSpriteInfoPointer pDisplaySprite,
                       QString Text);

    int appearanceTypeID() const;
    QString text() const;
    bool displayItemCountInDepot() const;
    QString prettyItemCountInDepot() const;
    QVariant displaySprite() const;
    int itemCountInDepot() const;

    // Emits textChanged and itemCountInDepotChanged when the count differs.
    void setItemCountInDepot(qint32 Count);
    // Emits displaySpriteChanged when the sprite info differs.
    void setDisplaySprite(appearances::TSpriteInfoPointer pDisplaySprite);

    // A row for the item with its current sprite and its depot count from the storage.
    static std::unique_ptr<TDisplayMarketItem> fromCategoryItem(const TMarketCategoryItem& Item,
                                                                const TMarketStorage& Storage);
    // Brings the row's count and sprite up to date with the item.
    void refresh(const TMarketCategoryItem& Item, const TMarketStorage& Storage);

signals:
    void displaySpriteChanged();
    void textChanged();
    void itemCountInDepotChanged();

private:
    quint16 m_AppearanceTypeId;
    appearances::TSpriteInfoPointer m_pDisplaySprite;
    QString m_Text;
    qint32 m_ItemCountInDepot = 0;
};

} // namespace quelm::market
