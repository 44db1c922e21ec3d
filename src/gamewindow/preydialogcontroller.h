/*
 * Declares the prey dialog controller: QML properties formatted from the session's prey storage
 * and player data, slots for slot requests and their confirmations, and the four message dialogs
 * it owns. Connections are kept in three managers by lifetime: dialog wiring for the whole object,
 * session wiring, and slot wiring. This lets a new session or a cleared list drop its own group
 * alone. The two gates at the end decide which notify signals each source's changes raise.
 */
#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/messagedialogcontroller.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}
namespace quelm::game
{
class IGameSession;
class TPlayerData;
} // namespace quelm::game
namespace quelm::input
{
class IGameAction;
}
namespace quelm::prey
{
class TPreyStorage;
}

namespace quelm::gamewindow
{

// The prey dialog: the three prey slots side by side with the gold and bonus reroll balances,
// and the confirmations the player answers before a reroll is sent.
class TPreyDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> preyList READ preyList NOTIFY preyListChanged)
    Q_PROPERTY(QString bankBalance READ bankBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString inventoryBalance READ inventoryBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString totalBalance READ totalBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString bonusRerolls READ bonusRerolls NOTIFY bonusRerollsChanged)
    Q_PROPERTY(bool bonusRerollsTooExpensive READ bonusRerollsTooExpensive NOTIFY bonusRerollsChanged)
    Q_PROPERTY(QString listRercollPrice READ listRerollPrice NOTIFY listRerollPriceChanged)
    Q_PROPERTY(bool listRerollTooExpensive READ listRerollTooExpensive NOTIFY priceCheckChanged)
    Q_PROPERTY(bool clientSettingSmoothFiltering READ clientSettingSmoothFiltering CONSTANT)

public:
    // pClientOptions must not be null, because clientSettingSmoothFiltering dereferences it.
    TPreyDialogController(std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine,
                          QQuickItem* pParentItem);
    ~TPreyDialogController() override;

    void loadDialogQuickItem() override;
    // Pass null to unbind. Each call closes the dialogs and rebuilds the slot list.
    void connectToGameSession(const std::shared_ptr<game::IGameSession>& pGameSession);

    // Entries are owned by the controller and deleted after the list is replaced.
    QList<QObject*> preyList() const { return m_PreyList; }
    QString bankBalance() const;
    QString inventoryBalance() const;
    QString totalBalance() const;
    QString bonusRerolls() const;
    bool bonusRerollsTooExpensive() const;
    QString listRerollPrice() const;
    // Depends on both gold and price, so both gates emit its notify signal.
    bool listRerollTooExpensive() const;
    bool clientSettingSmoothFiltering() const;

    // The three confirmations and the two notices, for the tests that answer them.
    TMessageDialogController& bonusRerollConfirmation() { return m_BonusRerollConfirmation; }
    TMessageDialogController& listRerollConfirmation() { return m_ListRerollConfirmation; }
    TMessageDialogController& noticeDialog() { return m_NoticeDialog; }
    TMessageDialogController& infoDialog() { return m_InfoDialog; }

signals:
    void dialogClosed();
    void preyListChanged();
    void goldBalanceChanged();
    void bonusRerollsChanged();
    void listRerollPriceChanged();
    void priceCheckChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void showDialog();
    void closeButtonClicked();
    void getMoreBonusRerollsClicked();
    void onRequestBonusReroll(quint8 PreyId);
    void onRequestListReroll(quint8 PreyId);
    void onConfirmBonusReroll();
    void onConfirmListReroll();
    void onRequestShowMessageDialog(const QString& Message);

private:
    // Empties the list, notifies views, then defers deleting the old entries.
    void clearPreyList();

    ::shared::ZOvConnectionManager m_DialogConnections;
    ::shared::ZOvConnectionManager m_GameSessionConnections;
    ::shared::ZOvConnectionManager m_SlotConnections;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    // Each entry is a TPreyRenderInfo whose position is used as its prey id.
    QList<QObject*> m_PreyList;
    // Accepting this one sends the bonus reroll for m_PendingPreyId.
    TMessageDialogController m_BonusRerollConfirmation;
    // Accepting this one sends the monster list reroll for m_PendingPreyId.
    TMessageDialogController m_ListRerollConfirmation;
    // Shows refusals and unmet preconditions. Its OK confirms nothing.
    TMessageDialogController m_NoticeDialog;
    // Shows messages the prey protocol handler asks for.
    TMessageDialogController m_InfoDialog;
    // Set by every reroll request before its confirmation shows, so no answer finds it unset.
    quint8 m_PendingPreyId = 0;
    // Null until a session provides it. Getters then fall back to the unknown text or false.
    std::shared_ptr<prey::TPreyStorage> m_pPreyStorage;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    // The player's and the prey storage's changes reach the open dialog through these gates.
    ::shared::TRefreshGate m_PlayerDataChanged{[this]
                                               {
                                                   // A change in gold can change whether a list reroll
                                                   // is affordable, so the price check is announced
                                                   // too.
                                                   emit goldBalanceChanged();
                                                   emit priceCheckChanged();
                                               }};
    ::shared::TRefreshGate m_PricesChanged{[this]
                                           {
                                               // A price or reroll-count change alters both
                                               // displayed values and the affordability check.
                                               emit listRerollPriceChanged();
                                               emit bonusRerollsChanged();
                                               emit priceCheckChanged();
                                           }};
};

} // namespace quelm::gamewindow
