/*
 * Keeps both sides of a player trade and the container window the offer came from. setOwnOffer
 * starts a trade: it clears everything and adopts the container noted by noteOfferRequestedFrom.
 * setCounterOffer replaces only the partner's side, and clearTrade empties both sides.
 */
#include "trade/playertradestorage.h"

#include <utility>

namespace quelm::trade
{

TPlayerTradeStorage::TPlayerTradeStorage() = default;
TPlayerTradeStorage::~TPlayerTradeStorage() = default;

void TPlayerTradeStorage::updateOfferAppearanceInstances(qint64 Time)
{
    // Set only when a non-null instance was advanced, so an empty trade emits no signal.
    bool Any = false;
    for (const TOfferItems* pItems : {&m_OwnOfferItems, &m_CounterOfferItems})
    {
        for (const auto& pInstance : *pItems)
        {
            if (pInstance)
            {
                pInstance->advanceAnimation(Time);
                Any = true;
            }
        }
    }
    if (Any)
    {
        emit offerAppearanceInstancesUpdated();
    }
}

void TPlayerTradeStorage::clearTrade()
{
    m_OwnOfferPlayerName.clear();
    m_CounterOfferPlayerName.clear();
    m_OwnOfferItems.clear();
    m_CounterOfferItems.clear();
    // The noted request container is kept, so a request made before a clear still applies to the
    // next own offer.
    setOfferedFromContainer(std::nullopt);
}

const QString& TPlayerTradeStorage::ownOfferPlayerName() const
{
    return m_OwnOfferPlayerName;
}

const TPlayerTradeStorage::TOfferItems& TPlayerTradeStorage::ownOfferItems() const
{
    return m_OwnOfferItems;
}

void TPlayerTradeStorage::setOwnOffer(const QString& PlayerName, const TOfferItems& Items)
{
    // Clearing first drops a stale counter offer, which is why counterOfferChanged is emitted too.
    clearTrade();
    m_OwnOfferPlayerName = PlayerName;
    m_OwnOfferItems = Items;
    // The noted container is used up: a second own offer without a new request gets none.
    setOfferedFromContainer(std::exchange(m_RequestedFromContainer, std::nullopt));
    emit ownOfferChanged();
    emit counterOfferChanged();
}

const QString& TPlayerTradeStorage::counterOfferPlayerName() const
{
    return m_CounterOfferPlayerName;
}

const TPlayerTradeStorage::TOfferItems& TPlayerTradeStorage::counterOfferItems() const
{
    return m_CounterOfferItems;
}

void TPlayerTradeStorage::setCounterOffer(const QString& PlayerName, const TOfferItems& Items)
{
    m_CounterOfferPlayerName = PlayerName;
    m_CounterOfferItems = Items;
    emit counterOfferChanged();
}

void TPlayerTradeStorage::noteOfferRequestedFrom(std::optional<std::uint8_t> ContainerId)
{
    m_RequestedFromContainer = ContainerId;
}

std::optional<std::uint8_t> TPlayerTradeStorage::offeredFromContainer() const
{
    return m_OfferedFromContainer;
}

void TPlayerTradeStorage::setOfferedFromContainer(std::optional<std::uint8_t> ContainerId)
{
    // No signal is emitted when the window is unchanged, and that includes none to none.
    if (ContainerId == m_OfferedFromContainer)
    {
        return;
    }
    m_OfferedFromContainer = ContainerId;
    emit offeredFromContainerChanged();
}

} // namespace quelm::trade
