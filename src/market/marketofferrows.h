#pragma once

#include "market/marketoffer.h"
#include "shared/refreshgate.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace shared
{
class TDrawnFrames;
}

namespace quelm::game
{
class TPlayerData;
}

namespace quelm::market
{

class TDisplayMarketOffer;
class TMarketOfferSide;
class TMarketStorage;

// The rows of one offer table, following one side of an offer list as it changes. The view takes
// the changes once per drawn frame, whatever number of answers came: the rows between the first and
// the last one changed since the frame before, as one removal and one insertion, so that it lays out
// what changed and keeps its delegates for the rest. A row's object is built when the view asks for
// the row, so a list of thousands costs the objects of the rows on screen.
class TMarketOfferRows : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)

public:
    using TRowFactory = std::function<std::unique_ptr<TDisplayMarketOffer>(const TMarketOffer&)>;

    explicit TMarketOfferRows(QObject* pParent = nullptr);
    ~TMarketOfferRows() override;

    void setDrawnFrames(::shared::TDrawnFrames* pFrames);
    // Follows pSide from now, each row built by MakeRow; null shows no rows.
    void follow(const TMarketOfferSide* pSide, TRowFactory MakeRow);
    // Works out again what the built rows say of the depot, the gold or the item's usual price:
    // each row stays, and tells the view only of what it now says otherwise.
    void reassessRows(const TMarketStorage& Storage, const game::TPlayerData& PlayerData);

    // The rows the view has.
    int length() const;
    // The row object at Index, or null outside the rows.
    Q_INVOKABLE QObject* row(int Index) const;
    // Row objects built since the model was made: what a burst of answers cost.
    std::size_t builtRowCount() const { return m_BuiltRowCount; }

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void lengthChanged();
    // Once per frame that changed any row: a selection made in the old rows no longer holds.
    void offersChanged();

private:
    // The side's row the view's row Index shows, or -1 for a row changed since the view took it.
    int sideRow(int Index) const;
    TDisplayMarketOffer* rowObject(int Index) const;
    void dropRowObjects(int First, int Last);
    void deleteDropped();
    void deleteAllRowObjects();
    void stopListening();
    // Widens the span of rows changed since the view took them to the side's rows [First, End).
    void touch(int First, int End);
    void showChanges();

    QPointer<const TMarketOfferSide> m_pSide;
    std::vector<QMetaObject::Connection> m_Connections;
    TRowFactory m_MakeRow;
    // The built rows by the side's entry number, which stays with an offer while rows move.
    mutable QHash<quint64, TDisplayMarketOffer*> m_RowObjects;
    std::vector<TDisplayMarketOffer*> m_Dropped;
    mutable std::size_t m_BuiltRowCount = 0;
    // What the view has: its length, and the span it has not taken yet, at [m_SpanFirst,
    // m_SpanFirst + m_SpanShownLength) of its rows and [m_SpanFirst, m_SpanEnd) of the side's.
    int m_ShownLength = 0;
    bool m_HasSpan = false;
    // Whether rows came or went in the span, or only changed in place.
    bool m_SpanMoved = false;
    bool m_Reset = false;
    int m_SpanFirst = 0;
    int m_SpanEnd = 0;
    int m_SpanShownLength = 0;
    ::shared::TRefreshGate m_Changed{[this] { showChanges(); }};
};

} // namespace quelm::market
