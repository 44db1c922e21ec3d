/*
 * Formats the shop's numbers, coin amounts, sale countdowns and dates as display text, and derives
 * an offer's reference price, sale state and discount from its fields. The functions keep no
 * state. The sale check and the discount both go through storeOfferReferencePrice. Translated
 * texts come from qtTrId ids, with the number filled into %1.
 */
#include "store/storetexts.h"

#include "shared/numberformat.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

namespace quelm::store
{

namespace
{

const QLocale& englishLocale()
{
    // A function-local static is built once, on first use, so every call shares one locale object.
    static const QLocale Locale(QLocale::English, QLocale::UnitedStates);
    return Locale;
}

constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 SecondsPerHour = 3600;

} // namespace

QString storeUnsignedNumberText(quint32 Value)
{
    return ::shared::formatUnsigned32(Value);
}

QString storeSignedNumberText(qint32 Value)
{
    return englishLocale().toString(Value);
}

QString storeCoinAmountText(qint32 Amount, bool Unsigned)
{
    // With Unsigned set, the bits are reinterpreted as quint32, so an Amount of -1 is passed on as
    // 4294967295.
    const QString Number =
        Unsigned ? storeUnsignedNumberText(static_cast<quint32>(Amount)) : storeSignedNumberText(Amount);
    return qtTrId(Amount == 1 ? "store_coin_amount" : "store_coin_amount_plural").arg(Number);
}

qint32 storeOfferReferencePrice(const TStoreOffer& Offer)
{
    return Offer.regularPrice != 0 ? Offer.regularPrice : Offer.price;
}

bool isStoreOfferOnSale(const TStoreOffer& Offer)
{
    // Both prices are compared as unsigned 32-bit values, the same reading the discount uses.
    return Offer.highlightState == 2 &&
           static_cast<quint32>(storeOfferReferencePrice(Offer)) > static_cast<quint32>(Offer.price) &&
           Offer.saleEnd != 0;
}

qint32 storeOfferDiscountPercentage(const TStoreOffer& Offer)
{
    const auto Reference = static_cast<double>(static_cast<quint32>(storeOfferReferencePrice(Offer)));
    if (Reference == 0.0)
    {
        return 0;
    }
    const double Price = static_cast<double>(static_cast<quint32>(Offer.price));
    // Example: a reference of 200 and a price of 150 give (1 - 0.75) * 100 = 25. A price above the
    // reference gives a negative result, such as -25 for 250.
    return static_cast<qint32>(std::round((1.0 - Price / Reference) * 100.0));
}

QString storeRemainingSaleTimeText(quint32 SaleEnd, qint64 NowSecondsSinceEpoch)
{
    const qint64 SecondsLeft = static_cast<qint64>(SaleEnd) - NowSecondsSinceEpoch;
    if (SecondsLeft <= 0)
    {
        return QString();
    }
    const qint64 Days = SecondsLeft / SecondsPerDay;
    // Example: 90000 seconds left is 1 day and (90000 % 86400) / 3600 = 1 hour, so the day text is
    // chosen. Hours only show when less than a day is left.
    const qint64 Hours = (SecondsLeft % SecondsPerDay) / SecondsPerHour;
    if (Days >= 1)
    {
        return qtTrId(Days == 1 ? "store_offer_sale_timed_day" : "store_offer_sale_timed_day_plural")
            .arg(Days);
    }
    if (Hours >= 1)
    {
        return qtTrId(Hours == 1 ? "store_offer_sale_timed_hour" : "store_offer_sale_timed_hour_plural")
            .arg(Hours);
    }
    return qtTrId("store_offer_sale_timed_minutes");
}

qint32 storeHighlightStateOrNone(qint32 HighlightState)
{
    return HighlightState >= 1 && HighlightState <= 3 ? HighlightState : 0;
}

QStringList storeImageIdentifierList(const std::vector<QString>& Identifiers)
{
    QStringList List;
    List.reserve(static_cast<int>(Identifiers.size()));
    for (const QString& Identifier : Identifiers)
    {
        List.append(Identifier);
    }
    return List;
}

QString storeLocalDateTimeText(quint32 SecondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(SecondsSinceEpoch), Qt::LocalTime)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace quelm::store
