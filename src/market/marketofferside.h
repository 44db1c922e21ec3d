#pragma once

#include "market/marketoffer.h"

#include <QtCore/QObject>

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <vector>

namespace quelm::market
{

// One side (buy or sell) of an offer list: the offers in the order the dialog shows them, each
// found by its identity and by its row at once. A merged answer changes the rows of its own offers
// only, whatever the length of the list: a server that answers a browse a thousand times with ten
// offers each costs ten row changes an answer, never a pass over the thousands already listed.
// Each change is told as it is made, before and after, in the rows' terms, so that a table model can
// follow the list without copying it.
class TMarketOfferSide : public QObject
{
    Q_OBJECT

public:
    enum class EOrder
    {
        // The best price first (the highest bid, the lowest ask), then the earliest end.
        BestPriceFirst,
        // As the server listed them, new offers at the end.
        AsListed,
    };

    TMarketOfferSide(EOrder Order, std::size_t MaximumOffers, QObject* pParent = nullptr);
    ~TMarketOfferSide() override;

    // Takes Offers in place of the list.
    void replace(const std::vector<TMarketOffer>& Offers);
    // Offers with an amount of 0 remove the listed offer of the same identity (the first one, when a
    // server listed it twice); others replace it, or are added where the order puts them. The list
    // then keeps its first MaximumOffers.
    void merge(const std::vector<TMarketOffer>& Offers);
    void clear();

    std::size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    const TMarketOffer& at(std::size_t Row) const;
    // The first listed offer of that identity, or null.
    const TMarketOffer* find(quint32 TerminationTimestamp, quint32 Counter) const;
    // A number no other offer listed since the side was made had: what a row shown for the offer at
    // Row may be remembered by while rows come and go around it.
    quint64 entryNumberAt(std::size_t Row) const;
    std::vector<TMarketOffer> offers() const;

signals:
    void rowsAboutToBeInserted(int First, int Last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int First, int Last);
    void rowChanged(int Row);
    void aboutToBeReset();
    void wasReset();

private:
    struct TEntry
    {
        TMarketOffer offer;
        // Breaks the ties of the order by arrival, as a stable sort would.
        quint64 number = 0;
        quint64 identity() const;
    };
    struct TEntryLess
    {
        bool operator()(const TEntry& Left, const TEntry& Right) const;
        EOrder order;
    };
    struct TByIdentity
    {
    };
    using TEntries = boost::multi_index_container<
        TEntry, boost::multi_index::indexed_by<
                    boost::multi_index::ranked_unique<boost::multi_index::identity<TEntry>, TEntryLess>,
                    boost::multi_index::hashed_non_unique<
                        boost::multi_index::tag<TByIdentity>,
                        boost::multi_index::const_mem_fun<TEntry, quint64, &TEntry::identity>>>>;

    void mergeOne(const TMarketOffer& Offer);
    void insert(const TEntry& Entry);
    void removeAt(TEntries::iterator Where);
    void keepFirstOffers();
    TEntries::iterator firstOfIdentity(quint64 Identity) const;

    EOrder m_Order;
    std::size_t m_MaximumOffers;
    quint64 m_NextNumber = 0;
    TEntries m_Entries;
};

} // namespace quelm::market
