#include "market/marketofferrows.h"

#include "market/displaymarketoffer.h"

#include <QtCore/QPair>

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

using TOfferKey = TMarketOfferRows::TOfferKey;

template <typename TOffers, typename TOfferOf>
std::vector<TOfferKey> keysOf(const TOffers& Offers, TOfferOf OfferOf)
{
    QHash<quint64, int> Seen;
    std::vector<TOfferKey> Keys;
    Keys.reserve(Offers.size());
    for (const auto& Entry : Offers)
    {
        const TMarketOffer& Offer = OfferOf(Entry);
        const quint64 Identity = (quint64(Offer.terminationTimestamp) << 32) | Offer.counter;
        Keys.emplace_back(Identity, Seen[Identity]++);
    }
    return Keys;
}

} // namespace

TMarketOfferRows::TMarketOfferRows(QObject* pParent) : QAbstractListModel(pParent) {}

TMarketOfferRows::~TMarketOfferRows() = default;

bool TMarketOfferRows::show(const std::vector<TMarketOffer>& Offers, const TRowFactory& MakeRow)
{
    const std::vector<TOfferKey> NewKeys =
        keysOf(Offers, [](const TMarketOffer& Offer) -> const TMarketOffer& { return Offer; });
    QHash<TOfferKey, int> NewPlaces;
    NewPlaces.reserve(static_cast<int>(NewKeys.size()));
    for (std::size_t Place = 0; Place < NewKeys.size(); ++Place)
    {
        NewPlaces.insert(NewKeys[Place], static_cast<int>(Place));
    }
    // Rows that stay keep the order the new list gives them; a row gone, or one the new list moved
    // before a row that stays, goes.
    const std::vector<TOfferKey> OldKeys =
        keysOf(m_Rows, [](const TRow& Row) -> const TMarketOffer& { return Row.offer; });
    std::vector<bool> Stays(m_Rows.size(), false);
    std::vector<TOfferKey> KeptKeys;
    int LastPlace = -1;
    for (std::size_t Index = 0; Index < OldKeys.size(); ++Index)
    {
        const auto Found = NewPlaces.constFind(OldKeys[Index]);
        if (Found != NewPlaces.constEnd() && Found.value() > LastPlace)
        {
            Stays[Index] = true;
            KeptKeys.push_back(OldKeys[Index]);
            LastPlace = Found.value();
        }
    }
    if (changeRuns(Stays, KeptKeys, NewKeys) > MaximumSignalledRuns)
    {
        return resetTo(Offers, Stays, KeptKeys, NewKeys, MakeRow);
    }
    bool Changed = false;
    for (int Last = static_cast<int>(m_Rows.size()) - 1; Last >= 0;)
    {
        if (Stays[static_cast<std::size_t>(Last)])
        {
            --Last;
            continue;
        }
        int First = Last;
        while (First > 0 && !Stays[static_cast<std::size_t>(First - 1)])
        {
            --First;
        }
        dropRows(First, Last);
        Changed = true;
        Last = First - 1;
    }
    // The rows left are in the new list's order: each place holds either its kept row or new ones.
    std::size_t Kept = 0;
    for (std::size_t Place = 0; Place < Offers.size();)
    {
        const int Row = static_cast<int>(Place);
        if (Kept < KeptKeys.size() && KeptKeys[Kept] == NewKeys[Place])
        {
            if (m_Rows[Place].offer != Offers[Place])
            {
                m_Rows[Place] = TRow{Offers[Place], builtRow(Offers[Place], MakeRow)};
                emit dataChanged(index(Row), index(Row));
                Changed = true;
            }
            ++Kept;
            ++Place;
            continue;
        }
        std::size_t End = Place + 1;
        while (End < Offers.size() && !(Kept < KeptKeys.size() && KeptKeys[Kept] == NewKeys[End]))
        {
            ++End;
        }
        std::vector<TRow> Inserted;
        Inserted.reserve(End - Place);
        for (std::size_t New = Place; New < End; ++New)
        {
            Inserted.push_back(TRow{Offers[New], builtRow(Offers[New], MakeRow)});
        }
        beginInsertRows(QModelIndex(), Row, static_cast<int>(End) - 1);
        m_Rows.insert(m_Rows.begin() + static_cast<std::ptrdiff_t>(Place),
                      std::make_move_iterator(Inserted.begin()), std::make_move_iterator(Inserted.end()));
        endInsertRows();
        Changed = true;
        Place = End;
    }
    if (Changed)
    {
        emit lengthChanged();
        emit offersChanged();
    }
    return Changed;
}

std::unique_ptr<TDisplayMarketOffer> TMarketOfferRows::builtRow(const TMarketOffer& Offer,
                                                                const TRowFactory& MakeRow)
{
    std::unique_ptr<TDisplayMarketOffer> pRow = MakeRow(Offer);
    // A row that a script got through row() is the model's child, so the script's collector leaves it.
    pRow->setParent(this);
    ++m_BuiltRowCount;
    return pRow;
}

std::size_t TMarketOfferRows::changeRuns(const std::vector<bool>& Stays,
                                         const std::vector<TOfferKey>& KeptKeys,
                                         const std::vector<TOfferKey>& NewKeys)
{
    std::size_t Runs = 0;
    for (std::size_t Index = 0; Index < Stays.size(); ++Index)
    {
        Runs += !Stays[Index] && (Index == 0 || Stays[Index - 1]) ? 1 : 0;
    }
    bool Inserting = false;
    std::size_t Kept = 0;
    for (const TOfferKey& Key : NewKeys)
    {
        if (Kept < KeptKeys.size() && KeptKeys[Kept] == Key)
        {
            ++Kept;
            Inserting = false;
        }
        else if (!Inserting)
        {
            ++Runs;
            Inserting = true;
        }
    }
    return Runs;
}

bool TMarketOfferRows::resetTo(const std::vector<TMarketOffer>& Offers, const std::vector<bool>& Stays,
                               const std::vector<TOfferKey>& KeptKeys, const std::vector<TOfferKey>& NewKeys,
                               const TRowFactory& MakeRow)
{
    std::vector<TRow> KeptRows;
    KeptRows.reserve(KeptKeys.size());
    for (std::size_t Index = 0; Index < m_Rows.size(); ++Index)
    {
        if (Stays[Index])
        {
            KeptRows.push_back(std::move(m_Rows[Index]));
        }
    }
    std::vector<TRow> Rows;
    Rows.reserve(Offers.size());
    std::size_t Kept = 0;
    for (std::size_t Place = 0; Place < Offers.size(); ++Place)
    {
        const bool IsKept = Kept < KeptKeys.size() && KeptKeys[Kept] == NewKeys[Place];
        if (IsKept && KeptRows[Kept].offer == Offers[Place])
        {
            Rows.push_back(std::move(KeptRows[Kept]));
        }
        else
        {
            Rows.push_back(TRow{Offers[Place], builtRow(Offers[Place], MakeRow)});
        }
        Kept += IsKept ? 1 : 0;
    }
    // The view lets go of the old rows before those gone are deleted with Rows.
    beginResetModel();
    m_Rows.swap(Rows);
    endResetModel();
    emit lengthChanged();
    emit offersChanged();
    return true;
}

void TMarketOfferRows::clear()
{
    if (m_Rows.empty())
    {
        return;
    }
    dropRows(0, length() - 1);
    emit lengthChanged();
    emit offersChanged();
}

QObject* TMarketOfferRows::row(int Index) const
{
    return Index >= 0 && Index < length() ? m_Rows[static_cast<std::size_t>(Index)].pObject.get() : nullptr;
}

const TDisplayMarketOffer* TMarketOfferRows::find(int OfferTimestamp, int OfferIdentifier) const
{
    for (const TRow& Row : m_Rows)
    {
        if (Row.pObject->terminationTimestamp() == OfferTimestamp &&
            Row.pObject->terminationTimestampUniqueIdentifier() == OfferIdentifier)
        {
            return Row.pObject.get();
        }
    }
    return nullptr;
}

int TMarketOfferRows::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : length();
}

QVariant TMarketOfferRows::data(const QModelIndex& Index, int Role) const
{
    const TDisplayMarketOffer* pRow = qobject_cast<const TDisplayMarketOffer*>(row(Index.row()));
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

void TMarketOfferRows::dropRows(int First, int Last)
{
    // The view lets go of the rows before their objects go.
    beginRemoveRows(QModelIndex(), First, Last);
    std::vector<TRow> Gone(std::make_move_iterator(m_Rows.begin() + First),
                           std::make_move_iterator(m_Rows.begin() + Last + 1));
    m_Rows.erase(m_Rows.begin() + First, m_Rows.begin() + Last + 1);
    endRemoveRows();
}

} // namespace quelm::market
