#pragma once

#include "store/storerecords.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::store
{

class TQmlStoreProduct;

// One offer as the views show it, with its price, sale and product texts. The sale texts are
// computed when read, so the remaining time is always current.
class TQmlStoreOffer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int offerID READ offerID CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QStringList imageIdentifiers READ imageIdentifiers CONSTANT)
    Q_PROPERTY(int price READ price CONSTANT)
    Q_PROPERTY(QString priceString READ priceString CONSTANT)
    Q_PROPERTY(EQmlHighlightState highlightState READ highlightState CONSTANT)
    Q_PROPERTY(bool canBeBought READ canBeBought CONSTANT)
    Q_PROPERTY(QString disabledReason READ disabledReason CONSTANT)
    Q_PROPERTY(QList<QObject*> products READ products CONSTANT)
    Q_PROPERTY(QString saleStringShort READ saleStringShort CONSTANT)

public:
    enum EQmlHighlightState
    {
        STATE_NONE = 0,
        STATE_NEW = 1,
        STATE_SALE = 2,
        STATE_TIMED = 3
    };
    Q_ENUM(EQmlHighlightState)

    // The default offer, for an instance that QML makes itself.
    TQmlStoreOffer();
    explicit TQmlStoreOffer(const TStoreOffer& Offer);
    ~TQmlStoreOffer() override;

    int offerID() const;
    QString name() const;
    // On sale: the catalogue's sale description around the plain one; otherwise the plain one.
    QString description() const;
    QStringList imageIdentifiers() const;
    int price() const;
    QString priceString() const;
    EQmlHighlightState highlightState() const;
    bool canBeBought() const;
    QString disabledReason() const;
    QList<QObject*> products() const;
    // On sale: discount and remaining time; otherwise empty.
    QString saleStringShort() const;

private:
    TStoreOffer m_Offer;
    QList<TQmlStoreProduct*> m_Products;
};

} // namespace quelm::store
