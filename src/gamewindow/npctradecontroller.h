#pragma once

#include "gamewindow/checkablemenuentry.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"
#include "shared/ovconnectionmanager.h"
#include "shared/refreshgate.h"
#include "trade/npctradablegood.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace quelm::game
{
class IGameSession;
class TPlayerData;
} // namespace quelm::game

namespace quelm::gamewindow
{

// What amount times price comes to for a deal; 64 bits, so that no amount or price wraps it.
quint64 npcTradeDealPrice(const trade::TNPCTradableGood& Good, quint32 Amount, bool Selling,
                          bool WithBackpacks);

// The NPC trade window: the trader's goods of the chosen list, the amount and price of a deal, the
// player's money, and the menu of look, inspect, sort orders and trade options. Changes of the goods
// that come in one turn of the event loop list them once, when the loop turns again.
class TNPCTradeController : public TSidebarWidgetControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString bankBalance READ bankBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString inventoryBalance READ inventoryBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QString totalBalance READ totalBalance NOTIFY goldBalanceChanged)
    Q_PROPERTY(QList<QObject*> traderInventory READ traderInventory NOTIFY traderInventoryChanged)
    Q_PROPERTY(int selectedGoodIndex READ selectedGoodIndex NOTIFY selectedGoodChanged)
    Q_PROPERTY(int amountPreselected READ amountPreselected NOTIFY amountPreselectedChange)

public:
    TNPCTradeController(QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TNPCTradeController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    // Closing the window ends the trade with the server.
    bool closableToMakeRoom() const override { return false; }
    bool staysBelowReturningWidgets() const override { return true; }
    bool opensAndClosesWithTheServer() const override { return true; }
    void setMenuHost(TWidgetMenuHost MenuHost) { m_MenuHost = std::move(MenuHost); }

    QString bankBalance() const;
    QString inventoryBalance() const;
    QString totalBalance() const;
    QList<QObject*> traderInventory() const { return m_TraderInventory; }
    int selectedGoodIndex() const { return m_SelectedGoodIndex; }
    int amountPreselected() const { return m_AmountPreselected; }

    Q_INVOKABLE void switchToBuyItems();
    Q_INVOKABLE void switchToSellItems();
    Q_INVOKABLE void traderGoodsSelected(int RowIndex);
    Q_INVOKABLE void contextMenuRequested(int ItemIndex);
    Q_INVOKABLE void lookSelectedGoods();
    Q_INVOKABLE void buyOrSellSelectedGoods(int Amount);
    Q_INVOKABLE QString buyOrSellPrice(int Amount);
    Q_INVOKABLE void setAmountPreselected(int Count);

signals:
    void traderInventoryChanged();
    void selectedGoodChanged();
    void amountPreselectedChange();
    void goldBalanceChanged();

public slots:
    void onRequestClose() override;

protected slots:
    void onTraderInventoryChanged();
    // The list follows the player's gold only: the hit points, mana or skills that most player
    // data messages bring leave every listed good as it is.
    void onPlayerDataChanged();
    void onTraderInventoryItemSpritesChanged();

private:
    bool isValidGood(int Index) const;
    bool selling() const;
    // The storage shows the other list and announces it; the selection goes.
    void switchList(qint32 Mode);
    enum class EListing
    {
        Unchanged,
        // The rows stay and show what changed: the document's table keeps its rows.
        ChangedInPlace,
        Rebuilt
    };
    // A list of as many rows keeps its objects, unless the selected row changes, which the
    // document then selects anew with its amounts.
    EListing listGoods(bool SelectionMoved);
    std::vector<TCheckableMenuEntry> contextMenuEntries(int ItemIndex);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    ::shared::ZOvConnectionManager m_Connections;
    std::vector<trade::TNPCTradableGood> m_Goods;
    int m_SelectedGoodIndex = -1;
    int m_AmountPreselected = 1;
    // Owned here; replaced lists go only after the document holds the new one.
    QList<QObject*> m_TraderInventory;
    // The gold the listed goods' maximum amounts were worked out for; -1 before any list.
    qint64 m_ListedBalance = -1;
    // What each listed row shows: name, price, weight, maximum amount.
    struct TListedRow
    {
        QString name;
        quint32 price = 0;
        quint32 weight = 0;
        quint32 maximum = 0;
        bool operator==(const TListedRow& Other) const
        {
            return name == Other.name && price == Other.price && weight == Other.weight &&
                   maximum == Other.maximum;
        }
    };
    std::vector<TListedRow> m_ListedRows;
    TWidgetMenuHost m_MenuHost;
    // A burst of offers, each replacing the goods, or of gold changes lists the goods once; until
    // then the player acts on the list shown, whose rows the indices name.
    ::shared::TRefreshGate m_RelistGoods{[this] { onTraderInventoryChanged(); }};
    // The storage's and the player's changes reach the open window through these gates too.
    ::shared::TRefreshGate m_SpritesChanged{[this] { onTraderInventoryItemSpritesChanged(); }};
    ::shared::TRefreshGate m_PlayerDataChanged{[this]
                                               {
                                                   emit goldBalanceChanged();
                                                   onPlayerDataChanged();
                                               }};
};

} // namespace quelm::gamewindow
