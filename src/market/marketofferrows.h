#pragma once

#include "market/marketoffer.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>

#include <functional>
#include <memory>
#include <vector>

namespace quelm::market
{

class TDisplayMarketOffer;

// The rows of one offer table. A new list changes the rows it has: offers gone are removed, new ones
// inserted where the list has them, changed ones built again in place; an offer that stayed as it was
// keeps its row. A burst of answers that merge ten offers each into a list of thousands builds ten
// rows and no delegate for the rows the table does not show.
class TMarketOfferRows : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)

public:
    using TRowFactory = std::function<std::unique_ptr<TDisplayMarketOffer>(const TMarketOffer&)>;
    // An offer's identity with how often it came before in its list: a server that lists an offer
    // twice gets two rows, as the list has two entries.
    using TOfferKey = QPair<quint64, int>;

    explicit TMarketOfferRows(QObject* pParent = nullptr);
    ~TMarketOfferRows() override;

    // Makes the rows show Offers; true when any row changed.
    bool show(const std::vector<TMarketOffer>& Offers, const TRowFactory& MakeRow);
    void clear();

    int length() const { return static_cast<int>(m_Rows.size()); }
    // The row object at Index, or null outside the rows.
    Q_INVOKABLE QObject* row(int Index) const;
    const TDisplayMarketOffer* find(int OfferTimestamp, int OfferIdentifier) const;
    // Rows built since the model was made: what a burst of answers cost.
    std::size_t builtRowCount() const { return m_BuiltRowCount; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void lengthChanged();
    // Once per new list that changed any row: a selection made in the old rows no longer holds.
    void offersChanged();

private:
    struct TRow
    {
        TMarketOffer offer;
        std::unique_ptr<TDisplayMarketOffer> pObject;
    };
    // Separate inserts and removals cost the view a relayout each: past a few, one reset is cheaper.
    static constexpr std::size_t MaximumSignalledRuns = 4;
    static std::size_t changeRuns(const std::vector<bool>& Stays, const std::vector<TOfferKey>& KeptKeys,
                                  const std::vector<TOfferKey>& NewKeys);
    bool resetTo(const std::vector<TMarketOffer>& Offers, const std::vector<bool>& Stays,
                 const std::vector<TOfferKey>& KeptKeys, const std::vector<TOfferKey>& NewKeys,
                 const TRowFactory& MakeRow);
    void dropRows(int First, int Last);
    std::unique_ptr<TDisplayMarketOffer> builtRow(const TMarketOffer& Offer, const TRowFactory& MakeRow);

    std::vector<TRow> m_Rows;
    std::size_t m_BuiltRowCount = 0;
};

} // namespace quelm::market
