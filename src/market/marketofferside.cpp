/*
 * Keeps one side of an offer list in display order in a Boost multi-index container. A ranked
 * index ordered by TEntryLess gives row numbers, and a second index finds entries by identity.
 * replace and clear swap the whole content between aboutToBeReset and wasReset. merge announces
 * each insertion and removal before it happens, so a follower can read entry numbers first. A new
 * entry takes its number from m_NextNumber, a replaced offer keeps its old one, and followers key
 * row objects by it.
 */
#include "market/marketofferside.h"

#include <boost/tuple/tuple.hpp>

#include <iterator>

namespace quelm::market
{

quint64 TMarketOfferSide::TEntry::identity() const
{
    // Timestamp in the high 32 bits and counter in the low 32: timestamp 5 with counter 3 gives
    // 0x0000000500000003.
    return (quint64(offer.terminationTimestamp) << 32) | offer.counter;
}

bool TMarketOfferSide::TEntryLess::operator()(const TEntry& Left, const TEntry& Right) const
{
    // Best-price order puts buys before sells, the higher buy and the lower sell price first, then
    // the earlier termination and lower counter; other orders and full ties fall to the entry
    // number.
    if (order == EOrder::BestPriceFirst)
    {
        const TMarketOffer& L = Left.offer;
        const TMarketOffer& R = Right.offer;
        if (L.kind != R.kind)
        {
            return L.kind < R.kind;
        }
        if (L.piecePrice != R.piecePrice)
        {
            return L.kind == MarketOfferTypeBuy ? L.piecePrice > R.piecePrice : L.piecePrice < R.piecePrice;
        }
        if (L.terminationTimestamp != R.terminationTimestamp)
        {
            return L.terminationTimestamp < R.terminationTimestamp;
        }
        if (L.counter != R.counter)
        {
            return L.counter < R.counter;
        }
    }
    return Left.number < Right.number;
}

TMarketOfferSide::TMarketOfferSide(EOrder Order, std::size_t MaximumOffers, QObject* pParent)
    : QObject(pParent), m_Order(Order), m_MaximumOffers(MaximumOffers),
      m_Entries(TEntries::ctor_args_list(
          boost::make_tuple(boost::multi_index::identity<TEntry>(), TEntryLess{Order}),
          TEntries::nth_index<1>::type::ctor_args()))
{
}

TMarketOfferSide::~TMarketOfferSide() = default;

void TMarketOfferSide::replace(const std::vector<TMarketOffer>& Offers)
{
    emit aboutToBeReset();
    m_Entries.clear();
    for (const TMarketOffer& Offer : Offers)
    {
        m_Entries.insert(TEntry{Offer, m_NextNumber++});
    }
    // Trimming from the end keeps the first offers in order, such as the best prices under
    // BestPriceFirst; a maximum of 0 leaves the side empty.
    while (m_Entries.size() > m_MaximumOffers)
    {
        m_Entries.erase(std::prev(m_Entries.end()));
    }
    emit wasReset();
}

void TMarketOfferSide::merge(const std::vector<TMarketOffer>& Offers)
{
    for (const TMarketOffer& Offer : Offers)
    {
        mergeOne(Offer);
    }
    keepFirstOffers();
}

void TMarketOfferSide::clear()
{
    if (m_Entries.empty())
    {
        return;
    }
    emit aboutToBeReset();
    m_Entries.clear();
    emit wasReset();
}

const TMarketOffer& TMarketOfferSide::at(std::size_t Row) const
{
    return m_Entries.nth(Row)->offer;
}

const TMarketOffer* TMarketOfferSide::find(quint32 TerminationTimestamp, quint32 Counter) const
{
    const auto Found = firstOfIdentity((quint64(TerminationTimestamp) << 32) | Counter);
    return Found == m_Entries.end() ? nullptr : &Found->offer;
}

quint64 TMarketOfferSide::entryNumberAt(std::size_t Row) const
{
    return m_Entries.nth(Row)->number;
}

std::vector<TMarketOffer> TMarketOfferSide::offers() const
{
    std::vector<TMarketOffer> Offers;
    Offers.reserve(m_Entries.size());
    for (const TEntry& Entry : m_Entries)
    {
        Offers.push_back(Entry.offer);
    }
    return Offers;
}

void TMarketOfferSide::mergeOne(const TMarketOffer& Offer)
{
    // Number 0 only serves the lookup; Incoming is never inserted with it.
    TEntry Incoming{Offer, 0};
    const auto Listed = firstOfIdentity(Incoming.identity());
    if (Listed == m_Entries.end())
    {
        Incoming.number = m_NextNumber++;
        insert(Incoming);
        return;
    }
    if (Offer.amount == 0)
    {
        removeAt(Listed);
        return;
    }
    if (Listed->offer == Offer)
    {
        return;
    }
    // A replaced offer keeps its place among offers of the same price, as it kept its place in the
    // list before the order was applied.
    Incoming.number = Listed->number;
    const TEntryLess Less{m_Order};
    const auto Next = std::next(Listed);
    // The changed offer stays only if it still sorts strictly between its neighbours: a sell offer
    // repriced from 10 to 12 between 9 and 15 stays, at 16 it moves.
    const bool StaysInPlace = (Listed == m_Entries.begin() || Less(*std::prev(Listed), Incoming)) &&
                              (Next == m_Entries.end() || Less(Incoming, *Next));
    if (StaysInPlace)
    {
        // The rank is unchanged, and the kept number lets a follower find the row's object under
        // the same key.
        const int Row = static_cast<int>(m_Entries.rank(Listed));
        m_Entries.replace(Listed, Incoming);
        emit rowChanged(Row);
        return;
    }
    removeAt(Listed);
    insert(Incoming);
}

void TMarketOfferSide::insert(const TEntry& Entry)
{
    const int Row = static_cast<int>(m_Entries.lower_bound_rank(Entry));
    emit rowsAboutToBeInserted(Row, Row);
    m_Entries.insert(Entry);
    emit rowsInserted();
}

void TMarketOfferSide::removeAt(TEntries::iterator Where)
{
    const int Row = static_cast<int>(m_Entries.rank(Where));
    emit rowsAboutToBeRemoved(Row, Row);
    m_Entries.erase(Where);
}

void TMarketOfferSide::keepFirstOffers()
{
    if (m_Entries.size() <= m_MaximumOffers)
    {
        return;
    }
    // A maximum of 100 with 103 entries announces rows 100 to 102 in one signal.
    emit rowsAboutToBeRemoved(static_cast<int>(m_MaximumOffers), static_cast<int>(m_Entries.size()) - 1);
    m_Entries.erase(m_Entries.nth(m_MaximumOffers), m_Entries.end());
}

TMarketOfferSide::TEntries::iterator TMarketOfferSide::firstOfIdentity(quint64 Identity) const
{
    const auto& ByIdentity = m_Entries.get<TByIdentity>();
    // Several entries may share an identity; of them the one first in display order is returned,
    // or end() when none has it.
    const auto [Begin, End] = ByIdentity.equal_range(Identity);
    auto First = m_Entries.end();
    const TEntryLess Less{m_Order};
    for (auto It = Begin; It != End; ++It)
    {
        const auto Place = m_Entries.project<0>(It);
        if (First == m_Entries.end() || Less(*Place, *First))
        {
            First = Place;
        }
    }
    return First;
}

} // namespace quelm::market
