#pragma once

#include "appearances/appearanceinstance.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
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

private:
    QString m_OwnOfferPlayerName;
    QString m_CounterOfferPlayerName;
    TOfferItems m_OwnOfferItems;
    TOfferItems m_CounterOfferItems;
};

} // namespace quelm::trade
