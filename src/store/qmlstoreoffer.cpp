/*
 * Presents one shop offer to the views and owns a TQmlStoreProduct for each of its products. Plain
 * fields are read straight from the stored TStoreOffer. The sale texts are built on each read from
 * the sale end and the current time.
 */
#include "store/qmlstoreoffer.h"

#include "store/qmlstoreproduct.h"
#include "store/storetexts.h"

#include <QtCore/QDateTime>

namespace quelm::store
{

namespace
{

// The clock is read at each call, so every read of a sale text gets the remaining time at that
// moment.
qint64 nowSecondsSinceEpoch()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

// Delegates to the main constructor with a default-constructed offer, which has no products.
TQmlStoreOffer::TQmlStoreOffer() : TQmlStoreOffer(TStoreOffer()) {}

TQmlStoreOffer::TQmlStoreOffer(const TStoreOffer& Offer) : m_Offer(Offer)
{
    m_Products.reserve(static_cast<int>(Offer.products.size()));
    for (const TStoreProduct& Product : Offer.products)
    {
        // The offer owns these objects; the destructor deletes them.
        m_Products.append(new TQmlStoreProduct(Product));
    }
}

TQmlStoreOffer::~TQmlStoreOffer()
{
    qDeleteAll(m_Products);
}

int TQmlStoreOffer::offerID() const
{
    return m_Offer.offerID;
}

QString TQmlStoreOffer::name() const
{
    return m_Offer.name;
}

QString TQmlStoreOffer::description() const
{
    // An offer not on sale shows the server's description unchanged.
    if (!isStoreOfferOnSale(m_Offer))
    {
        return m_Offer.description;
    }
    // One substitution pass: a server text holding "%1" is never expanded again.
    return qtTrId("store_offer_sale_description")
        .arg(storeLocalDateTimeText(m_Offer.saleEnd),
             storeRemainingSaleTimeText(m_Offer.saleEnd, nowSecondsSinceEpoch()), priceString(),
             QString::number(storeOfferDiscountPercentage(m_Offer)),
             storeCoinAmountText(storeOfferReferencePrice(m_Offer), true), m_Offer.description);
}

QStringList TQmlStoreOffer::imageIdentifiers() const
{
    return storeImageIdentifierList(m_Offer.imageIdentifiers);
}

int TQmlStoreOffer::price() const
{
    return m_Offer.price;
}

QString TQmlStoreOffer::priceString() const
{
    return storeCoinAmountText(m_Offer.price, true);
}

TQmlStoreOffer::EQmlHighlightState TQmlStoreOffer::highlightState() const
{
    // The cast is safe only because the normalised value stays within 0 to 3, the enum's values.
    return static_cast<EQmlHighlightState>(storeHighlightStateOrNone(m_Offer.highlightState));
}

bool TQmlStoreOffer::canBeBought() const
{
    return m_Offer.canBeBought;
}

QString TQmlStoreOffer::disabledReason() const
{
    return m_Offer.disabledReason;
}

// The list holds the offer's own product objects, which the destructor deletes.
QList<QObject*> TQmlStoreOffer::products() const
{
    QList<QObject*> Products;
    Products.reserve(m_Products.size());
    for (TQmlStoreProduct* pProduct : m_Products)
    {
        Products.append(pProduct);
    }
    return Products;
}

QString TQmlStoreOffer::saleStringShort() const
{
    if (!isStoreOfferOnSale(m_Offer))
    {
        return QString();
    }
    // Fills %1 with the discount percent and %2 with the remaining sale time.
    return qtTrId("store_offer_sale_short")
        .arg(QString::number(storeOfferDiscountPercentage(m_Offer)),
             storeRemainingSaleTimeText(m_Offer.saleEnd, nowSecondsSinceEpoch()));
}

} // namespace quelm::store
