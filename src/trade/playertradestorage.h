#pragma once

#include "appearances/appearanceinstance.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quelm::trade
{

// The two sides of the player's trade with another player, in the server's order.
class TPlayerTradeStorage : public QObject
{
    Q_OBJECT

public:
    using TOfferItems = std::vector<std::shared_ptr<appearances::TAppearanceInstance>>;

    TPlayerTradeStorage();
    ~TPlayerTradeStorage() override;

signals:
    void ownOfferChanged();
    void counterOfferChanged();
    void offerAppearanceInstancesUpdated();
    void offeredFromContainerChanged();

public slots:
    virtual void updateOfferAppearanceInstances(qint64 Time);
    virtual void clearTrade();

public:
    virtual const QString& ownOfferPlayerName() const;
    virtual const TOfferItems& ownOfferItems() const;
    // A new own offer starts a new trade: the partner's side is cleared too.
    virtual void setOwnOffer(const QString& PlayerName, const TOfferItems& Items);
    virtual const QString& counterOfferPlayerName() const;
    virtual const TOfferItems& counterOfferItems() const;
    virtual void setCounterOffer(const QString& PlayerName, const TOfferItems& Items);
    // The container window the player offers from in his request for a trade (none for an object
    // of the inventory or the map); it counts once the server opens the trade with the own offer.
    virtual void noteOfferRequestedFrom(std::optional<std::uint8_t> ContainerId);
    // The container window that holds the object the player offers in the open trade.
    virtual std::optional<std::uint8_t> offeredFromContainer() const;

private:
    void setOfferedFromContainer(std::optional<std::uint8_t> ContainerId);

    QString m_OwnOfferPlayerName;
    QString m_CounterOfferPlayerName;
    TOfferItems m_OwnOfferItems;
    TOfferItems m_CounterOfferItems;
    std::optional<std::uint8_t> m_RequestedFromContainer;
    std::optional<std::uint8_t> m_OfferedFromContainer;
};

} // namespace quelm::trade
