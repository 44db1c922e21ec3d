/*
 * Drives the prey dialog: on connecting a game session it builds one TPreyRenderInfo per prey slot
 * and exposes formatted gold, reroll and price values read live from the session's prey storage
 * and player data. Changes from those sources reach QML through two refresh gates, so a burst of
 * changes is announced once per drawn frame. A slot's reroll request stores the slot id in
 * m_PendingPreyId and opens a confirmation or a notice. Accepting the confirmation turns that
 * stored id into a game action. connectToGameSession must run before the values stop reading as
 * unknown, and each call first tears down everything the previous one set up.
 */
#include "gamewindow/preydialogcontroller.h"

#include "config/clientoptions.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionpreysystem.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/numbertexts.h"
#include "gamewindow/preyrenderinfo.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"

#include <QtQml/QQmlEngine>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// The QML document created by loadDialogQuickItem each time showDialog passes its checks.
const QUrl PreyDialogUrl(QStringLiteral("qrc:/qml/PreyDialog.qml"));

// The balances the dialog shows: bank gold, carried gold, and the bonus rerolls.
constexpr std::int32_t PreyDialogResourceTypes[] = {0, 1, 10};
// Service type sent with the store action from getMoreBonusRerollsClicked.
constexpr std::int32_t BonusRerollStoreServiceType = 7;

} // namespace

// All four message dialogs share the engine and parent item. Only the two confirmations get an
// accept handler, so OK on the notice or info dialog just closes it.
TPreyDialogController::TPreyDialogController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                             QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem, nullptr), m_pOptions(std::move(pClientOptions)),
      m_BonusRerollConfirmation(pEngine, pParentItem, nullptr),
      m_ListRerollConfirmation(pEngine, pParentItem, nullptr), m_NoticeDialog(pEngine, pParentItem, nullptr),
      m_InfoDialog(pEngine, pParentItem, nullptr)
{
    m_BonusRerollConfirmation.setCloseOnButtonClick(true);
    m_DialogConnections.add(connect(&m_BonusRerollConfirmation, &TMessageDialogController::acceptClicked,
                                    this, &TPreyDialogController::onConfirmBonusReroll));
    m_ListRerollConfirmation.setCloseOnButtonClick(true);
    m_DialogConnections.add(connect(&m_ListRerollConfirmation, &TMessageDialogController::acceptClicked, this,
                                    &TPreyDialogController::onConfirmListReroll));
    m_NoticeDialog.setCloseOnButtonClick(true);
    m_InfoDialog.setCloseOnButtonClick(true);
    // Both gates pace on the engine's drawn frames, as do the slot objects built in
    // connectToGameSession.
    m_PlayerDataChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
    m_PricesChanged.setDrawnFrames(::shared::TDrawnFrames::of(pEngine));
}

// Connections are dropped first. clearPreyList then drops the slot connections and hands the slot
// objects to deferred deletion.
TPreyDialogController::~TPreyDialogController()
{
    m_DialogConnections.disconnectAll();
    m_GameSessionConnections.disconnectAll();
    clearPreyList();
}

void TPreyDialogController::loadDialogQuickItem()
{
    createDialogDocument(PreyDialogUrl);
}

// Every dialog is closed and all session state is dropped before anything new is bound. So a null
// session leaves a closed, empty dialog whose getters fall back to the unknown text.
void TPreyDialogController::connectToGameSession(const std::shared_ptr<game::IGameSession>& pGameSession)
{
    closeDialog();
    m_BonusRerollConfirmation.closeDialog();
    m_ListRerollConfirmation.closeDialog();
    m_NoticeDialog.closeDialog();
    m_InfoDialog.closeDialog();
    clearPreyList();
    m_GameSessionConnections.disconnectAll();
    m_pPreyStorage.reset();
    m_pPlayerData.reset();
    if (!pGameSession)
    {
        return;
    }

    m_pPreyStorage = pGameSession->getPreyStorage();
    if (m_pPreyStorage)
    {
        for (const std::shared_ptr<prey::TPreyData>& pSlot : m_pPreyStorage->preySlots())
        {
            auto* pInfo = new TPreyRenderInfo(pSlot, ::shared::TDrawnFrames::of(m_pEngine));
            // The QML engine must not collect these objects. The controller deletes them itself in
            // clearPreyList.
            QQmlEngine::setObjectOwnership(pInfo, QQmlEngine::CppOwnership);
            m_SlotConnections.add(connect(pInfo, &TPreyRenderInfo::publishGameAction, this,
                                          &TPreyDialogController::publishGameAction));
            m_SlotConnections.add(connect(pInfo, &TPreyRenderInfo::requestBonusReroll, this,
                                          &TPreyDialogController::onRequestBonusReroll));
            m_SlotConnections.add(connect(pInfo, &TPreyRenderInfo::requestListReroll, this,
                                          &TPreyDialogController::onRequestListReroll));
            // onRequestListReroll uses a prey id as the index into this list, so the storage's
            // slot order is what matches ids to entries.
            m_PreyList.append(pInfo);
        }
        emit preyListChanged();
    }

    m_pPlayerData = pGameSession->getPlayerData();
    if (m_pPlayerData)
    {
        m_GameSessionConnections.add(connect(m_pPlayerData.get(), &game::TPlayerData::playerDataChanged, this,
                                             [this] { m_PlayerDataChanged.request(); }));
    }
    if (m_pPreyStorage)
    {
        m_GameSessionConnections.add(connect(m_pPreyStorage.get(),
                                             &prey::TPreyStorage::listRerollPriceChanged, this,
                                             [this] { m_PricesChanged.request(); }));
        m_GameSessionConnections.add(connect(m_pPreyStorage.get(),
                                             &prey::TPreyStorage::bonusRerollAmountChanged, this,
                                             [this] { m_PricesChanged.request(); }));
    }
    // These are emitted directly, once, so an open view re-reads every value from the new sources
    // without waiting for a change.
    emit goldBalanceChanged();
    emit listRerollPriceChanged();
    emit priceCheckChanged();

    if (const auto pHandler = pGameSession->getPreyProtocolMessageHandler())
    {
        // Server-requested messages go to the info dialog, a separate object from the notice, so
        // showing one does not overwrite the other's text.
        m_GameSessionConnections.add(connect(pHandler.get(),
                                             &prey::TPreyProtocolMessageHandler::requestShowMessageDialog,
                                             this, &TPreyDialogController::onRequestShowMessageDialog));
    }
}

void TPreyDialogController::clearPreyList()
{
    // The copy keeps the old entries reachable after m_PreyList is cleared. Views learn of the
    // empty list before any entry is scheduled for deletion. On an empty list this only emits
    // preyListChanged.
    const QList<QObject*> Old = m_PreyList;
    m_SlotConnections.disconnectAll();
    m_PreyList.clear();
    emit preyListChanged();
    // Later, once the views that read them are gone.
    for (QObject* pInfo : Old)
    {
        pInfo->deleteLater();
    }
}

QString TPreyDialogController::bankBalance() const
{
    // Without player data, as before any session, each balance reads as the unknown text.
    return m_pPlayerData ? formatUnsigned64(goldAmount(m_pPlayerData->getBankBalance()))
                         : qtTrId("dummy_unknown");
}

QString TPreyDialogController::inventoryBalance() const
{
    return m_pPlayerData ? formatUnsigned64(goldAmount(m_pPlayerData->getInventoryBalance()))
                         : qtTrId("dummy_unknown");
}

QString TPreyDialogController::totalBalance() const
{
    // Unlike bank and inventory, the total uses the formatter with length variants.
    return m_pPlayerData ? formatNumberWithLengthVariants(goldAmount(m_pPlayerData->getTotalBalance()))
                         : qtTrId("dummy_unknown");
}

QString TPreyDialogController::bonusRerolls() const
{
    return m_pPreyStorage ? formatUnsigned32(static_cast<std::uint32_t>(m_pPreyStorage->bonusRerollAmount()))
                          : qtTrId("dummy_unknown");
}

bool TPreyDialogController::bonusRerollsTooExpensive() const
{
    // Without storage this is false, so nothing is marked unaffordable before a session exists.
    return m_pPreyStorage && m_pPreyStorage->bonusRerollAmount() == 0;
}

QString TPreyDialogController::listRerollPrice() const
{
    return m_pPreyStorage ? formatUnsigned32WithLengthVariants(
                                static_cast<std::uint32_t>(m_pPreyStorage->listRerollPrice()))
                          : qtTrId("dummy_unknown");
}

bool TPreyDialogController::listRerollTooExpensive() const
{
    // Both sides as unsigned 64 bits: a fortune past 2^32 must not wrap below the price.
    return m_pPlayerData && m_pPreyStorage &&
           goldAmount(m_pPlayerData->getTotalBalance()) <
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_pPreyStorage->listRerollPrice()));
}

bool TPreyDialogController::clientSettingSmoothFiltering() const
{
    // The property is declared CONSTANT, so QML reads this once per binding.
    return m_pOptions->graphicsOptions().antialiasing;
}

void TPreyDialogController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // A null action and every other action type are ignored.
    if (pGameAction && pGameAction->getType() == input::GameActionOpenPreyDialog)
    {
        showDialog();
    }
}

void TPreyDialogController::showDialog()
{
    // The checks run in this order: reaching main is checked before slot data, so a player who
    // fails both sees only the first notice.
    if (!m_pPlayerData || m_pPlayerData->getHasReachedMain() == 0)
    {
        m_NoticeDialog.showMessage(qtTrId("prey_need_to_reach_main_caption"),
                                   qtTrId("prey_need_to_reach_main_text"), okButton());
        return;
    }
    if (!m_pPreyStorage || !m_pPreyStorage->allSlotsReceived())
    {
        m_NoticeDialog.showMessage(qtTrId("info"), qtTrId("prey_information_not_available"), okButton());
        return;
    }
    // A fresh balance is requested for each resource the dialog shows, before the document is
    // loaded and shown.
    for (const std::int32_t ResourceType : PreyDialogResourceTypes)
    {
        emit publishGameAction(std::make_shared<input::TGameActionRequestResourceBalance>(ResourceType));
    }
    loadDialogQuickItem();
    show();
}

void TPreyDialogController::closeButtonClicked()
{
    // Only this path emits dialogClosed. The closeDialog calls in connectToGameSession close
    // silently.
    closeDialog();
    emit dialogClosed();
}

void TPreyDialogController::getMoreBonusRerollsClicked()
{
    emit publishGameAction(
        std::make_shared<input::TGameActionOpenStoreWithServiceType>(BonusRerollStoreServiceType));
}

void TPreyDialogController::onRequestBonusReroll(quint8 PreyId)
{
    // The id is stored even when there is no storage and nothing is shown. The next accepted
    // confirmation uses whichever id was requested last.
    m_PendingPreyId = PreyId;
    if (!m_pPreyStorage)
    {
        return;
    }
    const qint32 Amount = m_pPreyStorage->bonusRerollAmount();
    const QString Caption = qtTrId("prey_confirm_bonus_reroll_caption");
    // 0 rerolls gives a notice, 1 gives the singular text, and 3 gives the plural text with 3
    // filled in.
    if (Amount == 0)
    {
        // A refusal is only acknowledged: it goes through the notice, whose OK confirms nothing.
        m_NoticeDialog.showMessage(Caption, qtTrId("prey_confirm_bonus_reroll_not_possible"), okButton());
    }
    else if (Amount == 1)
    {
        m_BonusRerollConfirmation.showMessage(Caption, qtTrId("prey_confirm_bonus_reroll_last"),
                                              yesNoButtons());
    }
    else
    {
        m_BonusRerollConfirmation.showMessage(
            Caption, qtTrId("prey_confirm_bonus_reroll_plural").arg(static_cast<quint32>(Amount)),
            yesNoButtons());
    }
}

void TPreyDialogController::onRequestListReroll(quint8 PreyId)
{
    m_PendingPreyId = PreyId;
    if (!m_pPreyStorage || !m_pPlayerData)
    {
        return;
    }
    const QString TotalGold = formatUnsigned64(goldAmount(m_pPlayerData->getTotalBalance()));
    const QString Price = formatUnsigned32(static_cast<std::uint32_t>(m_pPreyStorage->listRerollPrice()));
    const QString Caption = qtTrId("prey_confirm_list_reroll_caption");
    // An id past the end of the list gives no slot, and the request falls through to the price
    // check.
    const auto* pSlot =
        PreyId < m_PreyList.size() ? qobject_cast<const TPreyRenderInfo*>(m_PreyList.at(PreyId)) : nullptr;
    // A free reroll is offered even when the player could not pay, because the free check comes
    // before the affordability check.
    if (pSlot != nullptr && pSlot->hasFreeListReroll())
    {
        m_ListRerollConfirmation.showMessage(Caption, qtTrId("prey_confirm_list_reroll_free"),
                                             yesNoButtons());
    }
    else if (listRerollTooExpensive())
    {
        // The two texts take the same values in opposite order: gold then price for this refusal,
        // price then gold for the normal confirmation.
        m_NoticeDialog.showMessage(
            Caption, qtTrId("prey_confirm_list_reroll_not_possible").arg(TotalGold, Price), okButton());
    }
    else
    {
        m_ListRerollConfirmation.showMessage(
            Caption, qtTrId("prey_confirm_list_reroll_normal").arg(Price, TotalGold), yesNoButtons());
    }
}

void TPreyDialogController::onConfirmBonusReroll()
{
    // Uses the id stored by the request that opened this confirmation.
    emit publishGameAction(
        std::make_shared<input::TGameActionPreySystem>(input::GameActionRerollPreyBonus, m_PendingPreyId));
}

void TPreyDialogController::onConfirmListReroll()
{
    emit publishGameAction(std::make_shared<input::TGameActionPreySystem>(
        input::GameActionRerollPreyMonsterList, m_PendingPreyId));
}

void TPreyDialogController::onRequestShowMessageDialog(const QString& Message)
{
    m_InfoDialog.showMessageOncePerTurn(qtTrId("info"), Message, okButton());
}

} // namespace quelm::gamewindow
