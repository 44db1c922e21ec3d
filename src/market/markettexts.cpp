/*
 * Turns market data into translated display text: category names, depot item counts, offer states,
 * item detail lines and buy and sell statistics. Each text is fetched by id with qtTrId and filled
 * in with arg. The detail lines depend on DetailTextIds matching the texts array of
 * TMarketItemDetails index by index. No state is kept between calls.
 */
#include "market/markettexts.h"

#include "shared/numberformat.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

namespace quelm::market
{

namespace
{

Q_LOGGING_CATEGORY(lcMarketTexts, "quelm.market")

struct TCategoryText
{
    qint32 category;
    const char* textId;
};

// Searched linearly by translateCategoryIdentifier. The identifiers are not contiguous (99 follows
// 23), so any value not listed here falls through to the unknown text.
constexpr TCategoryText CategoryTexts[] = {
    {1, "market_category_armors"},
    {2, "market_category_amulets"},
    {3, "market_category_boots"},
    {4, "market_category_containers"},
    {5, "market_category_decoration"},
    {6, "market_category_food"},
    {7, "market_category_helmets"},
    {8, "market_category_legs"},
    {9, "market_category_others"},
    {10, "market_category_potions"},
    {11, "market_category_rings"},
    {12, "market_category_runes"},
    {13, "market_category_shields"},
    {14, "market_category_tools"},
    {15, "market_category_valuables"},
    {16, "market_category_ammo"},
    {17, "market_category_axes"},
    {18, "market_category_clubs"},
    {19, "market_category_distanceweapons"},
    {20, "market_category_swords"},
    {21, "market_category_wands"},
    {22, "market_category_premiumscrolls"},
    {23, "market_category_quelmcoins"},
    {99, "market_category_all_weapons"},
};

// Entry i is the label for Details.texts[i], so reordering either this array or the texts array
// puts the wrong label on a line.
constexpr const char* DetailTextIds[TMarketItemDetails::TextCount] = {
    "market_stats_armor",          "market_stats_attack",        "market_stats_capacity",
    "market_stats_defence",        "market_stats_description",   "market_stats_expires_after",
    "market_stats_protection",     "market_stats_minimum_level", "market_stats_minimum_magic_level",
    "market_stats_professions",    "market_stats_spell",         "market_stats_skill_boost",
    "market_stats_charges",        "market_stats_weapon_type",   "market_stats_weight",
    "market_stats_imbuement_slots"};

// Position of "market_stats_description" in DetailTextIds. Only that line gets a trailing full
// stop.
constexpr std::size_t DescriptionIndex = 4;

// Appends four indented lines: the transaction count, then the highest, average and lowest price.
void appendStatisticsLines(QStringList& Lines, const TMarketStatistics& Statistics)
{
    // Two spaces place the lines under the heading that marketStatisticsText adds before each
    // call.
    const QString Indent = QStringLiteral("  ");
    Lines << Indent +
                 qtTrId("market_stats_number_of_transactions").arg(QString::number(Statistics.transactions));
    Lines << Indent + qtTrId("market_stats_highest_price")
                          .arg(::shared::formatUnsigned32(Statistics.highestPrice));
    // The average comes from marketAveragePrice and is formatted as 64-bit unsigned, while the
    // highest and lowest prices are formatted as 32-bit.
    Lines << Indent + qtTrId("market_stats_average_price")
                          .arg(::shared::formatUnsigned64(marketAveragePrice(Statistics)));
    Lines << Indent +
                 qtTrId("market_stats_lowest_price").arg(::shared::formatUnsigned32(Statistics.lowestPrice));
}

} // namespace

QString translateCategoryIdentifier(EMarketCategory Category)
{
    const auto Value = static_cast<qint32>(Category);
    // The first entry with a matching number wins.
    for (const TCategoryText& Entry : CategoryTexts)
    {
        if (Entry.category == Value)
        {
            return qtTrId(Entry.textId);
        }
    }
    // The warning makes any category missing from the table visible in the log.
    qCWarning(lcMarketTexts) << "Unknown category identifier" << Value;
    return qtTrId("market_category_unknown");
}

// Integer division truncates. For example, 65000 gives "65k+", 64999 gives "64k", 12345 gives
// "12k" and 9999 gives "9999". Negative counts take the plain-digit branch.
QString prettyItemCountInDepot(qint32 Count)
{
    if (Count >= 65000)
    {
        return QStringLiteral("65k+");
    }
    if (Count < 10000)
    {
        return QString::number(Count);
    }
    return QStringLiteral("%1k").arg(Count / 1000);
}

QString marketOfferStatusText(const TMarketOffer& Offer)
{
    switch (Offer.state)
    {
    case MarketOfferStateActive:
        return qtTrId("market_status_active");
    case MarketOfferStateCancelled:
        return qtTrId("market_status_canceled");
    case MarketOfferStateExpired:
        return qtTrId("market_status_expired");
    case MarketOfferStateAccepted:
        // An accepted offer reads "sold" only for the sell kind; every other kind reads "bought".
        return Offer.kind == MarketOfferTypeSell ? qtTrId("market_status_sold")
                                                 : qtTrId("market_status_bought");
    default:
        // Any other state gets this untranslated text.
        return QStringLiteral("unknown");
    }
}

QString marketItemDetailsText(const TMarketItemDetails& Details)
{
    QStringList Lines;
    for (std::size_t Index = 0; Index < TMarketItemDetails::TextCount; ++Index)
    {
        const QString& Value = Details.texts[Index];
        // Empty texts are skipped, so no label appears without a value.
        if (Value.isEmpty())
        {
            continue;
        }
        // The value fills the label's %1 placeholder.
        QString Line = qtTrId(DetailTextIds[Index]).arg(Value);
        if (Index == DescriptionIndex)
        {
            Line += QLatin1Char('.');
        }
        Lines << Line;
    }
    // The result has no trailing newline. When every text is empty, the result is an empty string.
    return Lines.join(QLatin1Char('\n'));
}

QString marketStatisticsText(const TMarketItemDetails& Details)
{
    QStringList Lines;
    // A heading precedes each block of four lines from appendStatisticsLines.
    Lines << qtTrId("market_buy_offers_nocount");
    appendStatisticsLines(Lines, Details.buyStatistics);
    Lines << qtTrId("market_sell_offers_nocount");
    appendStatisticsLines(Lines, Details.sellStatistics);
    return Lines.join(QLatin1Char('\n'));
}

} // namespace quelm::market
