#pragma once

#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace quelm::game
{
class IGameSession;
}

namespace quelm::gamewindow
{

// The trade between two players: both offers side by side with both names, look and inspect on
// every offered object, accept and reject.
class TPlayerTradeController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString ownName READ ownName NOTIFY ownOfferChanged)
    Q_PROPERTY(QString tradePartnerName READ tradePartnerName NOTIFY counterOfferChanged)
    Q_PROPERTY(QList<QObject*> ownOffer READ ownOffer NOTIFY ownOfferChanged)
    Q_PROPERTY(QList<QObject*> counterOffer READ counterOffer NOTIFY counterOfferChanged)

public:
    TPlayerTradeController(QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TPlayerTradeController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // Closing the window ends the trade with the server.
    bool closableToMakeRoom() const override { return false; }
    bool staysBelowReturningWidgets() const override { return true; }
    bool opensAndClosesWithTheServer() const override { return true; }
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }

    QString ownName() const;
    QString tradePartnerName() const;
    QList<QObject*> ownOffer() const { return m_OwnOffer; }
    QList<QObject*> counterOffer() const { return m_CounterOffer; }

    Q_INVOKABLE void rejectTrade();
    Q_INVOKABLE void acceptTrade();
    Q_INVOKABLE void lookOwnTradeSide(int SlotIndex);
    Q_INVOKABLE void lookCounterOfferTradeSide(int SlotIndex);
    Q_INVOKABLE void showContextMenuOwnTradeSide(int SlotIndex);
    Q_INVOKABLE void showContextMenuCounterOfferTradeSide(int SlotIndex);

signals:
    void ownOfferChanged();
    void counterOfferChanged();

public slots:
    void onRequestClose() override;

private slots:
    void onOwnOfferChanged();
    void onCounterOfferChanged();
    void onOfferAppearanceUpdated();

private:
    // A list of the same length keeps its objects and changes only what changed in them.
    void rebuildOffer(bool CounterOffer);
    bool isOfferedIndex(int SlotIndex, bool CounterOffer) const;
    void look(int SlotIndex, bool CounterOffer);
    void inspect(int SlotIndex, bool CounterOffer);
    void showItemMenu(int SlotIndex, bool CounterOffer);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    // Owned here; replaced objects go only after the document holds the new list.
    QList<QObject*> m_OwnOffer;
    QList<QObject*> m_CounterOffer;
    TWidgetMenuHost m_MenuHost;
    QString m_ShownOwnName;
    QString m_ShownPartnerName;
    // The storage's changes reach the open trade through these gates.
    ::shared::TRefreshGate m_OwnOfferChanged{[this] { onOwnOfferChanged(); }};
    ::shared::TRefreshGate m_CounterOfferChanged{[this] { onCounterOfferChanged(); }};
    ::shared::TRefreshGate m_OfferAppearanceUpdated{[this] { onOfferAppearanceUpdated(); }};
};

} // namespace quelm::gamewindow
