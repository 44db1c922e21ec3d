/*
 * Adapts a TMarketOfferSide to the offer table's list model. Side signals only widen a pending
 * span through touch or mark a reset. The refresh gate later runs showChanges, which hands the
 * view a reset, a dataChanged, or one removal and one insertion; until then sideRow maps the
 * view's row numbers onto the side's. Row objects are built on demand and cached by entry number,
 * and once dropped they are deleted only after the view has been told.
 */
#include "market/marketofferrows.h"

#include "market/displaymarketoffer.h"
#include "market/marketofferside.h"

#include <utility>

namespace quelm::market
{

namespace
{

enum ERole : int
{
    RoleModelData = Qt::UserRole + 1,
    RoleBidder,
    RoleAmountText,
    RolePiecePriceText,
    RoleTotalPriceText,
    RoleEndsAtTime,
    RoleItemName,
    RoleAuctionStatus,
};

// A table's changes cost the frame that takes them a layout of the rows on screen: answers that keep
// coming reach the view ten times a second at most, which a player reading the table does not miss.
constexpr int MinimumMillisecondsBetweenChanges = 100;

} // namespace

TMarketOfferRows::TMarketOfferRows(QObject* pParent) : QAbstractListModel(pParent)
{
    m_Changed.setMinimumInterval(MinimumMillisecondsBetweenChanges);
}

TMarketOfferRows::~TMarketOfferRows()
{
    // Disconnecting first keeps a side signal from reaching a model whose row objects are being
    // deleted.
    stopListening();
    deleteAllRowObjects();
}

void TMarketOfferRows::setDrawnFrames(::shared::TDrawnFrames* pFrames)
{
    m_Changed.setDrawnFrames(pFrames);
}

void TMarketOfferRows::follow(const TMarketOfferSide* pSide, TRowFactory MakeRow)
{
    // Only a repeated null is skipped; following the same side again still resets the rows and
    // rebuilds their objects.
    if (pSide == m_pSide && pSide == nullptr)
    {
        return;
    }
    stopListening();
    beginResetModel();
    m_pSide = pSide;
    m_MakeRow = std::move(MakeRow);
    m_ShownLength = pSide != nullptr ? static_cast<int>(pSide->size()) : 0;
    m_HasSpan = false;
    m_SpanMoved = false;
    m_Reset = false;
    endResetModel();
    // The objects go only after endResetModel, once the view has let go of the delegates that used
    // them.
    deleteAllRowObjects();
    // A refresh still pending from the old side would apply its span to the new one, so it is
    // dropped.
    m_Changed.cancel();
    emit lengthChanged();
    emit offersChanged();
    if (pSide == nullptr)
    {
        return;
    }
    m_Connections = {
        connect(pSide, &TMarketOfferSide::rowsAboutToBeInserted, this,
                [this](int First, int Last)
                {
                    // An empty side range at the insertion point, then the end moves past the new
                    // rows: inserting at 5 into a quiet table gives side span [5, 6) with view
                    // length 0.
                    touch(First, First);
                    m_SpanEnd += Last - First + 1;
                    m_SpanMoved = true;
                }),
        connect(pSide, &TMarketOfferSide::rowsAboutToBeRemoved, this,
                [this](int First, int Last)
                {
                    // Objects are dropped while the side still holds the rows, because their entry
                    // numbers are read from it; the side's span end then shrinks by the count.
                    dropRowObjects(First, Last);
                    touch(First, Last + 1);
                    m_SpanEnd -= Last - First + 1;
                    m_SpanMoved = true;
                }),
        connect(pSide, &TMarketOfferSide::rowChanged, this,
                [this](int Row)
                {
                    // The side keeps an entry's number across an in-place change, so the row's old
                    // object is found here under its usual key.
                    dropRowObjects(Row, Row);
                    touch(Row, Row + 1);
                }),
        connect(pSide, &TMarketOfferSide::aboutToBeReset, this,
                [this]
                {
                    // Row objects stay until showChanges rebuilds the model; meanwhile sideRow
                    // answers -1, so none of them is read.
                    m_Reset = true;
                    m_Changed.request();
                }),
        connect(pSide, &TMarketOfferSide::wasReset, this, [this] { m_Changed.request(); }),
        // A side that goes takes its rows with it.
        connect(pSide, &QObject::destroyed, this, [this] { follow(nullptr, {}); }),
    };
}

void TMarketOfferRows::stopListening()
{
    for (const QMetaObject::Connection& Connection : std::exchange(m_Connections, {}))
    {
        disconnect(Connection);
    }
}

void TMarketOfferRows::touch(int First, int End)
{
    // A pending reset replaces every row, so no span is tracked.
    if (m_Reset)
    {
        return;
    }
    if (!m_HasSpan)
    {
        m_HasSpan = true;
        m_SpanFirst = First;
        m_SpanEnd = End;
        // Before the first change since the last refresh, view and side agree, so the new span has
        // as many view rows as side rows.
        m_SpanShownLength = End - First;
    }
    else
    {
        // Rows the view has as they are, between the span and the rows now changed, join the span.
        if (First < m_SpanFirst)
        {
            m_SpanShownLength += m_SpanFirst - First;
            m_SpanFirst = First;
        }
        // An insertion at 2 gives side [2, 3) with view length 0; a removal at side row 7 then
        // widens it to side [2, 8) with view length 5 and shrinks the end to 7, so five view rows
        // give way to five side rows.
        if (End > m_SpanEnd)
        {
            m_SpanShownLength += End - m_SpanEnd;
            m_SpanEnd = End;
        }
    }
    m_Changed.request();
}

void TMarketOfferRows::showChanges()
{
    if (m_pSide == nullptr)
    {
        return;
    }
    if (m_Reset)
    {
        beginResetModel();
        m_ShownLength = static_cast<int>(m_pSide->size());
        m_Reset = false;
        m_HasSpan = false;
        m_SpanMoved = false;
        endResetModel();
        deleteAllRowObjects();
    }
    else if (m_HasSpan)
    {
        const int First = m_SpanFirst;
        int Gone = m_SpanShownLength;
        int Come = m_SpanEnd - m_SpanFirst;
        // Offers changed in place keep their rows' delegates, which take the new row objects.
        if (!std::exchange(m_SpanMoved, false))
        {
            // Cleared before dataChanged, so data() called from the view's handler reads the
            // side's rows directly instead of getting -1 inside the span.
            m_HasSpan = false;
            emit dataChanged(index(First), index(First + Come - 1));
            Gone = Come = 0;
        }
        // The view's rows of the span go, then the side's rows of the span come: each step leaves
        // the view's rows mapped to the side's as the view counts them.
        if (Gone > 0)
        {
            beginRemoveRows(QModelIndex(), First, First + Gone - 1);
            // With the span's view length at 0, sideRow maps the rows after it past the side rows
            // still to be inserted while the insertion is pending.
            m_SpanShownLength = 0;
            m_ShownLength -= Gone;
            endRemoveRows();
        }
        if (Come > 0)
        {
            beginInsertRows(QModelIndex(), First, First + Come - 1);
            m_HasSpan = false;
            m_ShownLength += Come;
            endInsertRows();
        }
        m_HasSpan = false;
    }
    deleteDropped();
    emit lengthChanged();
    emit offersChanged();
}

void TMarketOfferRows::reassessRows(const TMarketStorage& Storage, const game::TPlayerData& PlayerData)
{
    for (TDisplayMarketOffer* pRow : std::as_const(m_RowObjects))
    {
        pRow->reassess(Storage, PlayerData);
    }
}

int TMarketOfferRows::length() const
{
    return m_ShownLength;
}

QObject* TMarketOfferRows::row(int Index) const
{
    return rowObject(Index);
}

int TMarketOfferRows::sideRow(int Index) const
{
    if (Index < 0 || Index >= m_ShownLength || m_Reset)
    {
        return -1;
    }
    if (!m_HasSpan || Index < m_SpanFirst)
    {
        return Index;
    }
    if (Index < m_SpanFirst + m_SpanShownLength)
    {
        return -1;
    }
    // Rows after the span shift by the difference of the side and view span lengths: a span at 3
    // with view length 1 and side end 3 maps view row 5 to side row 4.
    return Index - m_SpanShownLength + (m_SpanEnd - m_SpanFirst);
}

TDisplayMarketOffer* TMarketOfferRows::rowObject(int Index) const
{
    const int Row = sideRow(Index);
    if (Row < 0 || m_pSide == nullptr || static_cast<std::size_t>(Row) >= m_pSide->size() || !m_MakeRow)
    {
        return nullptr;
    }
    const auto SideRow = static_cast<std::size_t>(Row);
    // operator[] leaves a null slot for an object not yet built, filled just below; keyed by entry
    // number, an object follows its offer when rows around it move.
    TDisplayMarketOffer*& pObject = m_RowObjects[m_pSide->entryNumberAt(SideRow)];
    if (pObject == nullptr)
    {
        std::unique_ptr<TDisplayMarketOffer> pBuilt = m_MakeRow(m_pSide->at(SideRow));
        // A row that a script got through row() is the model's child, so the script's collector leaves it.
        pBuilt->setParent(const_cast<TMarketOfferRows*>(this));
        pObject = pBuilt.release();
        ++m_BuiltRowCount;
    }
    return pObject;
}

void TMarketOfferRows::dropRowObjects(int First, int Last)
{
    for (int Row = First; Row <= Last && !m_RowObjects.isEmpty(); ++Row)
    {
        TDisplayMarketOffer* pObject =
            m_RowObjects.take(m_pSide->entryNumberAt(static_cast<std::size_t>(Row)));
        if (pObject != nullptr)
        {
            // Kept, not deleted, since a delegate may still use the object until showChanges has
            // told the view.
            m_Dropped.push_back(pObject);
        }
    }
}

void TMarketOfferRows::deleteDropped()
{
    // After the view let go of the rows.
    for (TDisplayMarketOffer* pObject : std::exchange(m_Dropped, {}))
    {
        delete pObject;
    }
}

void TMarketOfferRows::deleteAllRowObjects()
{
    qDeleteAll(std::exchange(m_RowObjects, {}));
    deleteDropped();
}

int TMarketOfferRows::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : m_ShownLength;
}

QVariant TMarketOfferRows::data(const QModelIndex& Index, int Role) const
{
    const TDisplayMarketOffer* pRow = rowObject(Index.row());
    if (pRow == nullptr)
    {
        return {};
    }
    switch (Role)
    {
    case RoleModelData:
        return QVariant::fromValue<QObject*>(const_cast<TDisplayMarketOffer*>(pRow));
    case RoleBidder:
        return pRow->bidder();
    case RoleAmountText:
        return pRow->amountText();
    case RolePiecePriceText:
        return pRow->piecePriceText();
    case RoleTotalPriceText:
        return pRow->totalPriceText();
    case RoleEndsAtTime:
        return pRow->endsAtTime();
    case RoleItemName:
        return pRow->itemName();
    case RoleAuctionStatus:
        return pRow->auctionStatus();
    default:
        return {};
    }
}

QHash<int, QByteArray> TMarketOfferRows::roleNames() const
{
    return {{RoleModelData, "modelData"},
            {RoleBidder, "bidder"},
            {RoleAmountText, "amountText"},
            {RolePiecePriceText, "piecePriceText"},
            {RoleTotalPriceText, "totalPriceText"},
            {RoleEndsAtTime, "endsAtTime"},
            {RoleItemName, "itemName"},
            {RoleAuctionStatus, "auctionStatus"}};
}

} // namespace quelm::market
