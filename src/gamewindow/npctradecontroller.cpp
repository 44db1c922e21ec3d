/*
 * Drives the NPC trade window for one game session. It follows that session's trade storage and
 * player data, turns the trader's goods into row objects for the QML document, and sends look,
 * inspect, buy, sell and close requests through the session's trade message handler. Storage and
 * player signals only request one of three refresh gates, and the gates call back into the
 * relisting, sprite and gold handlers. Each relisting keeps the selection on the same good, then
 * listGoods compares the new rows with the shown ones and leaves, updates or rebuilds the row
 * objects. Document indices name entries of m_Goods, so actions on the selection check it first.
 */
#include "gamewindow/npctradecontroller.h"

#include "game/playerdata.h"
#include "gamewindow/documentobjects.h"
#include "gamewindow/numbertexts.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "trade/npctradeprotocolmessagehandler.h"
#include "trade/npctradestorage.h"
#include "trade/qmltradablegood.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <limits>
#include <utility>

namespace quelm::gamewindow
{

namespace
{

// The most that one deal may name, for buying and for selling; the selling maximum of a row is
// capped at this too.
constexpr int MaximumDealAmount = 100;

bool isDealAmount(int Amount)
{
    return Amount >= 1 && Amount <= MaximumDealAmount;
}

// Formats one of the player's balances, read through the given getter; shows "-" while there is no
// player data.
QString balanceText(const std::shared_ptr<game::TPlayerData>& pPlayerData,
                    qint64 (game::TPlayerData::*Getter)() const)
{
    if (!pPlayerData)
    {
        return QStringLiteral("-");
    }
    // A negative balance shows as 0 rather than wrapping to a huge unsigned number.
    return formatUnsigned64(static_cast<std::uint64_t>(std::max<qint64>(0, (pPlayerData.get()->*Getter)())));
}

} // namespace

// Selling multiplies by sellPrice, for example 3 at 25 comes to 75; buying without backpacks
// multiplies by buyPrice in the same way.
quint64 npcTradeDealPrice(const trade::TNPCTradableGood& Good, quint32 Amount, bool Selling,
                          bool WithBackpacks)
{
    if (Selling)
    {
        return static_cast<quint64>(Amount) * Good.sellPrice;
    }
    // With backpacks the good's own npcTradeTotalPrice works out the total, so a buy total can
    // differ from amount times buyPrice.
    return WithBackpacks ? Good.npcTradeTotalPrice(Amount) : static_cast<quint64>(Amount) * Good.buyPrice;
}

TNPCTradeController::TNPCTradeController(QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine)
    : TSidebarWidgetControllerBase(QUrl(QStringLiteral("qrc:/qml/npctrade.qml")), pGameWindowQuickItem,
                                   pEngine)
{
    // The document reaches this controller through the widgetController property, for its
    // Q_INVOKABLE calls and its properties.
    if (QQuickItem* pItem = widgetQuickItem())
    {
        pItem->setProperty("widgetController", QVariant::fromValue<QObject*>(this));
    }
    // All three gates are tied to the engine's drawn frames, so a request waits for the frame
    // logic of TRefreshGate rather than running at once.
    for (::shared::TRefreshGate* pGate : {&m_RelistGoods, &m_SpritesChanged, &m_PlayerDataChanged})
    {
        pGate->setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    }
}

TNPCTradeController::~TNPCTradeController()
{
    // Disconnects first, so no storage or player signal requests a gate while the row objects are
    // being released.
    m_Connections.disconnectAll();
    releaseDocumentObjects(m_TraderInventory, widgetQuickItem());
}

void TNPCTradeController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // Drops every connection to the old session before anything else, so its storage can no longer
    // request a relist of this window.
    m_Connections.disconnectAll();
    m_pPlayerData.reset();
    m_pGameSession = std::move(pGameSession);
    // With no session, the old goods and row objects stay as they are; only the connections and
    // player data are gone.
    if (!m_pGameSession)
    {
        return;
    }
    if (const auto pStorage = m_pGameSession->getNPCTradeStorage())
    {
        // Changes to both the trader's and the player's inventory share one gate, so a burst of
        // both in one turn lists the goods once.
        const auto relist = [this] { m_RelistGoods.request(); };
        m_Connections.add(
            connect(pStorage.get(), &trade::TNPCTradeStorage::traderInventoryChanged, this, relist));
        m_Connections.add(
            connect(pStorage.get(), &trade::TNPCTradeStorage::playerInventoryChanged, this, relist));
        m_Connections.add(connect(pStorage.get(), &trade::TNPCTradeStorage::traderInventoryItemSpritesChanged,
                                  this, [this] { m_SpritesChanged.request(); }));
    }
    m_pPlayerData = m_pGameSession->getPlayerData();
    if (m_pPlayerData)
    {
        m_Connections.add(connect(m_pPlayerData.get(), &game::TPlayerData::playerDataChanged, this,
                                  [this] { m_PlayerDataChanged.request(); }));
    }
    // Requests left over from the old session are dropped, because the direct call below lists the
    // new goods now and a pending run would only repeat it.
    m_RelistGoods.cancel();
    m_SpritesChanged.cancel();
    m_PlayerDataChanged.cancel();
    onTraderInventoryChanged();
    emit goldBalanceChanged();
}

QString TNPCTradeController::bankBalance() const
{
    return balanceText(m_pPlayerData, &game::TPlayerData::getBankBalance);
}

QString TNPCTradeController::inventoryBalance() const
{
    return balanceText(m_pPlayerData, &game::TPlayerData::getInventoryBalance);
}

QString TNPCTradeController::totalBalance() const
{
    if (!m_pPlayerData)
    {
        return QStringLiteral("-");
    }
    return formatNumberWithLengthVariants(
        static_cast<std::uint64_t>(std::max<qint64>(0, m_pPlayerData->getTotalBalance())));
}

bool TNPCTradeController::selling() const
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    return pStorage && pStorage->tradeMode() == trade::TNPCTradeStorage::TradeModeSell;
}

void TNPCTradeController::onTraderInventoryChanged()
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    if (!pStorage)
    {
        return;
    }
    // A copy of the goods; the old m_Goods is still needed to find the selected good in it.
    std::vector<trade::TNPCTradableGood> goods = pStorage->currentTraderGoods();
    int selected = -1;
    // The selection follows the good by equality. If the selected good at 2 now stands at 0, the
    // index becomes 0; if it is gone, the index becomes -1.
    if (isValidGood(m_SelectedGoodIndex))
    {
        const auto Found =
            std::find(goods.begin(), goods.end(), m_Goods[static_cast<std::size_t>(m_SelectedGoodIndex)]);
        selected = Found != goods.end() ? static_cast<int>(Found - goods.begin()) : -1;
    }
    // True when the index changed, even when the same good is still selected.
    const bool SelectionMoved = std::exchange(m_SelectedGoodIndex, selected) != selected;
    // Replaced before listGoods, which builds its rows from m_Goods and uses the same indices.
    m_Goods = std::move(goods);
    const bool Rebuilt = listGoods(SelectionMoved) == EListing::Rebuilt;
    // A rebuilt list loses the document's selection, so the selection is announced again even if
    // its index kept its value.
    if (Rebuilt || SelectionMoved)
    {
        emit selectedGoodChanged();
    }
    if (Rebuilt)
    {
        emit traderInventoryChanged();
    }
    else
    {
        // Row objects that stay may now stand for other appearance instances, so their sprites are
        // set from the new goods.
        onTraderInventoryItemSpritesChanged();
    }
}

void TNPCTradeController::onPlayerDataChanged()
{
    // Through the goods' own gate, at once unless the goods were listed for the frame being drawn:
    // gold that changes between two frames lists them once, with the offers of that frame.
    if (m_pPlayerData && m_pPlayerData->getTotalBalance() != m_ListedBalance)
    {
        m_RelistGoods.request();
        m_RelistGoods.runUnlessHeldForFrame();
    }
}

// Builds one row per good, compares the rows with those last shown, and returns which of the three
// outcomes it took.
TNPCTradeController::EListing TNPCTradeController::listGoods(bool SelectionMoved)
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    std::vector<TListedRow> Rows;
    // Without storage or player data the rows are empty, and an empty list replaces whatever was
    // shown.
    if (pStorage && m_pPlayerData)
    {
        const bool Selling = pStorage->tradeMode() == trade::TNPCTradeStorage::TradeModeSell;
        const config::TNpcTradeOptions& Options = pStorage->tradeOptions();
        const quint64 Money = static_cast<quint64>(std::max<qint64>(0, m_pPlayerData->getTotalBalance()));
        Rows.reserve(m_Goods.size());
        for (const trade::TNPCTradableGood& Good : m_Goods)
        {
            // Selling allows at most the sellable count, capped at 100; buying leaves the maximum
            // to the good, given the money, free capacity and the two buying options.
            const quint32 Maximum =
                Selling
                    ? std::min<quint32>(pStorage->sellableCount(Good.appearanceTypeId()), MaximumDealAmount)
                    : Good.npcTradeMaximumBuyAmount(Money, pStorage->freeCapacity(),
                                                    Options.ignoreCapacityWhenBuying,
                                                    Options.purchaseShoppingBagWhenBuying);
            Rows.push_back({Good.name, Selling ? Good.sellPrice : Good.buyPrice, Good.weight, Maximum});
        }
    }
    // -1 when nothing could be listed, the same value as before any list.
    const qint64 Balance = pStorage && m_pPlayerData ? m_pPlayerData->getTotalBalance() : -1;
    m_ListedBalance = Balance;
    // The sizes of the new rows, the old rows and the document's objects must all agree before any
    // old object may be reused.
    const bool SameRows = Rows.size() == m_ListedRows.size() &&
                          m_ListedRows.size() == static_cast<std::size_t>(m_TraderInventory.size());
    if (SameRows && Rows == m_ListedRows)
    {
        return EListing::Unchanged;
    }
    // True when nothing is selected, or when the selected row shows exactly what it showed before.
    const auto SelectedRowStays = [&]
    {
        return !isValidGood(m_SelectedGoodIndex) ||
               Rows[static_cast<std::size_t>(m_SelectedGoodIndex)] ==
                   m_ListedRows[static_cast<std::size_t>(m_SelectedGoodIndex)];
    };
    // Rows are updated in place only when the selection neither moved nor changed its row;
    // otherwise the document selects anew with its amounts.
    if (SameRows && !SelectionMoved && SelectedRowStays())
    {
        for (std::size_t Index = 0; Index < Rows.size(); ++Index)
        {
            const TListedRow& Row = Rows[Index];
            static_cast<trade::TQmlTradableGood*>(m_TraderInventory[static_cast<int>(Index)])
                ->setRow(Row.name, Row.price, Row.weight, static_cast<qint32>(Row.maximum));
        }
        m_ListedRows = std::move(Rows);
        return EListing::ChangedInPlace;
    }
    // The document is told of an empty list first, so it drops the old objects before they are
    // deleted.
    const QList<QObject*> Old = std::exchange(m_TraderInventory, {});
    emit traderInventoryChanged();
    for (QObject* pOld : Old)
    {
        // Deleted later, not at once, so a pending use of an old object in this turn of the event
        // loop does not find it gone.
        pOld->deleteLater();
    }
    m_ListedRows = std::move(Rows);
    for (std::size_t Index = 0; Index < m_ListedRows.size(); ++Index)
    {
        const TListedRow& Row = m_ListedRows[Index];
        // Rows were built from m_Goods in order, so the same index gives the good's appearance for
        // its sprite.
        const auto& pInstance = m_Goods[Index].appearanceInstance;
        auto* pGood =
            new trade::TQmlTradableGood(Row.name, Row.price, Row.weight, static_cast<qint32>(Row.maximum),
                                        pInstance ? pInstance->currentSpriteInfo() : nullptr);
        // C++ ownership keeps the QML engine's garbage collector from deleting objects this
        // controller deletes itself.
        QQmlEngine::setObjectOwnership(pGood, QQmlEngine::CppOwnership);
        m_TraderInventory.append(pGood);
    }
    return EListing::Rebuilt;
}

void TNPCTradeController::onTraderInventoryItemSpritesChanged()
{
    if (!m_pGameSession)
    {
        return;
    }
    // The smaller of the two counts, so a goods list and an object list of different lengths never
    // index past either one.
    const std::size_t Count =
        std::min<std::size_t>(m_Goods.size(), static_cast<std::size_t>(m_TraderInventory.size()));
    for (std::size_t index = 0; index < Count; ++index)
    {
        const auto& pInstance = m_Goods[index].appearanceInstance;
        static_cast<trade::TQmlTradableGood*>(m_TraderInventory[static_cast<int>(index)])
            ->setDisplaySprite(pInstance ? pInstance->currentSpriteInfo() : nullptr);
    }
}

bool TNPCTradeController::isValidGood(int Index) const
{
    return Index >= 0 && static_cast<std::size_t>(Index) < m_Goods.size();
}

void TNPCTradeController::switchToBuyItems()
{
    switchList(trade::TNPCTradeStorage::TradeModeBuy);
}

void TNPCTradeController::switchToSellItems()
{
    switchList(trade::TNPCTradeStorage::TradeModeSell);
}

void TNPCTradeController::switchList(qint32 Mode)
{
    if (const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr)
    {
        // The selection and the shown rows are cleared, so the next listGoods cannot reuse the
        // objects and rebuilds the list.
        m_SelectedGoodIndex = -1;
        // The other list is made anew, whatever rows it shares with this one: the document
        // forgets the selection with the rows.
        m_ListedRows.clear();
        pStorage->setTradeMode(Mode);
        // The player's own switch shows the other list at once.
        m_RelistGoods.runIfRequested();
    }
}

void TNPCTradeController::traderGoodsSelected(int RowIndex)
{
    // Picking the same row again keeps the preselected amount.
    if (RowIndex == m_SelectedGoodIndex)
    {
        return;
    }
    m_SelectedGoodIndex = RowIndex;
    // A new row starts its amount at 1; the signal is emitted only if the amount really changes.
    if (m_AmountPreselected != 1)
    {
        m_AmountPreselected = 1;
        emit amountPreselectedChange();
    }
}

void TNPCTradeController::setAmountPreselected(int Count)
{
    if (Count != m_AmountPreselected)
    {
        m_AmountPreselected = Count;
        emit amountPreselectedChange();
    }
}

void TNPCTradeController::lookSelectedGoods()
{
    if (!m_pGameSession || !isValidGood(m_SelectedGoodIndex))
    {
        return;
    }
    if (const auto pHandler = m_pGameSession->getNPCTradeProtocolMessageHandler())
    {
        pHandler->lookAtNPCTradeObject(
            m_Goods[static_cast<std::size_t>(m_SelectedGoodIndex)].appearanceInstance);
    }
}

QString TNPCTradeController::buyOrSellPrice(int Amount)
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    // An amount outside 1 to 100, such as 0 or 101, or no valid selection, shows a price of 0.
    if (!pStorage || !isDealAmount(Amount) || !isValidGood(m_SelectedGoodIndex))
    {
        return formatUnsigned64(0);
    }
    return formatUnsigned64(npcTradeDealPrice(m_Goods[static_cast<std::size_t>(m_SelectedGoodIndex)],
                                              static_cast<quint32>(Amount), selling(),
                                              pStorage->tradeOptions().purchaseShoppingBagWhenBuying));
}

void TNPCTradeController::buyOrSellSelectedGoods(int Amount)
{
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    const auto pHandler = m_pGameSession ? m_pGameSession->getNPCTradeProtocolMessageHandler() : nullptr;
    if (!pStorage || !pHandler || !isDealAmount(Amount) || !isValidGood(m_SelectedGoodIndex))
    {
        return;
    }
    const trade::TNPCTradableGood& Good = m_Goods[static_cast<std::size_t>(m_SelectedGoodIndex)];
    const config::TNpcTradeOptions& Options = pStorage->tradeOptions();
    // The third argument is the negation of allowSellingEquippedItems: it is true unless the
    // option allows equipped items.
    if (selling())
    {
        pHandler->sellObject(Good.appearanceInstance, static_cast<quint32>(Amount),
                             !Options.allowSellingEquippedItems);
        return;
    }
    // What the player cannot pay is not asked for.
    const quint64 Money =
        m_pPlayerData ? static_cast<quint64>(std::max<qint64>(0, m_pPlayerData->getTotalBalance())) : 0;
    // With 500 gold, 3 at 200 comes to 600, which is more than 500, so nothing is sent.
    if (npcTradeDealPrice(Good, static_cast<quint32>(Amount), false, Options.purchaseShoppingBagWhenBuying) >
        Money)
    {
        return;
    }
    pHandler->buyObject(Good.appearanceInstance, static_cast<quint32>(Amount),
                        Options.ignoreCapacityWhenBuying, Options.purchaseShoppingBagWhenBuying);
    // The amount just bought becomes the preselected amount for the next deal.
    setAmountPreselected(Amount);
}

std::vector<TCheckableMenuEntry> TNPCTradeController::contextMenuEntries(int ItemIndex)
{
    std::vector<TCheckableMenuEntry> entries;
    const auto pStorage = m_pGameSession ? m_pGameSession->getNPCTradeStorage() : nullptr;
    if (!pStorage)
    {
        return entries;
    }
    // Handlers may run after this controller is gone; the guarded pointer then turns them into
    // no-ops.
    const QPointer<TNPCTradeController> pSelf(this);
    if (isValidGood(ItemIndex))
    {
        const auto pInstance = m_Goods[static_cast<std::size_t>(ItemIndex)].appearanceInstance;
        entries.push_back(
            {qtTrId("context_look"), false, false, false,
             [pSelf, pInstance](bool)
             {
                 if (pSelf && pSelf->m_pGameSession)
                 {
                     pSelf->m_pGameSession->getNPCTradeProtocolMessageHandler()->lookAtNPCTradeObject(
                         pInstance);
                 }
             }});
        entries.push_back(
            {qtTrId("context_inspect_object"), false, false, false,
             [pSelf, pInstance](bool)
             {
                 if (pSelf && pSelf->m_pGameSession)
                 {
                     pSelf->m_pGameSession->getNPCTradeProtocolMessageHandler()->inspectNPCTradeObject(
                         pInstance);
                 }
             }});
        // An entry with no text and its second flag set, placed between the groups of the menu.
        entries.push_back({QString(), true});
    }
    const bool Selling = selling();
    // A copy taken when the menu is built, used only for the checked marks; the handlers read the
    // options again when they run.
    const config::TNpcTradeOptions Options = pStorage->tradeOptions();
    const config::ENpcTradeSortField Current =
        Selling ? Options.sortFieldWhenSelling : Options.sortFieldWhenBuying;
    // Every handler changes the options as they are when it runs, through the storage.
    const auto changeOptions = [pSelf](std::function<void(config::TNpcTradeOptions&)> Change)
    {
        // Nothing is changed once the controller or its session is gone.
        if (!pSelf || !pSelf->m_pGameSession)
        {
            return;
        }
        // Read, change and write back, so an option changed since the menu opened is not
        // overwritten by this handler.
        if (const auto pTradeStorage = pSelf->m_pGameSession->getNPCTradeStorage())
        {
            config::TNpcTradeOptions changed = pTradeStorage->tradeOptions();
            Change(changed);
            pTradeStorage->setTradeOptions(changed);
        }
    };
    // The sort entry whose field is the current order of this list is shown checked.
    const auto sortEntry = [&](const char* pTextId, config::ENpcTradeSortField Field)
    {
        entries.push_back(
            {qtTrId(pTextId), false, true, Current == Field,
             [changeOptions, Selling, Field](bool)
             {
                 changeOptions(
                     [Selling, Field](config::TNpcTradeOptions& Changed)
                     { (Selling ? Changed.sortFieldWhenSelling : Changed.sortFieldWhenBuying) = Field; });
             }});
    };
    sortEntry("npc_trade_sort_name", config::ENpcTradeSortField::Name);
    sortEntry("npc_trade_sort_price", config::ENpcTradeSortField::Price);
    // Selling lists offer sorting by amount, and buying lists offer sorting by weight.
    if (Selling)
    {
        sortEntry("npc_trade_sort_amount", config::ENpcTradeSortField::Amount);
    }
    else
    {
        sortEntry("npc_trade_sort_weight", config::ENpcTradeSortField::Weight);
    }
    entries.push_back({QString(), true});
    const auto toggleEntry = [&](const char* pTextId, bool Checked, bool config::TNpcTradeOptions::*pFlag)
    {
        entries.push_back({qtTrId(pTextId), false, true, Checked, [changeOptions, pFlag](bool) {
                               // Flips the flag's value at run time rather than setting the
                               // opposite of the checked mark shown when the menu opened.
                               changeOptions([pFlag](config::TNpcTradeOptions& Changed)
                                             { Changed.*pFlag = !(Changed.*pFlag); });
                           }});
    };
    if (Selling)
    {
        toggleEntry("npc_trade_sell_equipped", Options.allowSellingEquippedItems,
                    &config::TNpcTradeOptions::allowSellingEquippedItems);
    }
    else
    {
        toggleEntry("npc_trade_buy_backpacks", Options.purchaseShoppingBagWhenBuying,
                    &config::TNpcTradeOptions::purchaseShoppingBagWhenBuying);
        toggleEntry("npc_trade_ignore_capacity", Options.ignoreCapacityWhenBuying,
                    &config::TNpcTradeOptions::ignoreCapacityWhenBuying);
    }
    return entries;
}

void TNPCTradeController::contextMenuRequested(int ItemIndex)
{
    // Without a menu host a request shows nothing.
    if (m_MenuHost.showMenu)
    {
        m_MenuHost.showMenu(contextMenuEntries(ItemIndex));
    }
}

void TNPCTradeController::onRequestClose()
{
    if (m_pGameSession)
    {
        if (const auto pHandler = m_pGameSession->getNPCTradeProtocolMessageHandler())
        {
            pHandler->closeNPCTrade();
        }
    }
    // The widget reports itself closed even when there is no session or handler to tell the
    // server.
    emit widgetClosed();
}

} // namespace quelm::gamewindow
