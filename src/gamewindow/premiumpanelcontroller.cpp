/*
 * Runs the premium sidebar panel. One message object per premium trigger is made up front, and
 * feature lists from the server pick which of them the panel lists. Whether the panel is shown
 * minimized or hidden follows the premium-time storage's data, the client options and game
 * actions. A single-shot timer drives a highlight of the maximize button: new feature lists and
 * store deep links start it, while maximizing, the timeout or a reevaluation ends it.
 */
#include "gamewindow/premiumpanelcontroller.h"

#include "config/clientoptions.h"
#include "game/premiumprotocolmessagehandler.h"
#include "game/premiumtimestorage.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/premiummessage.h"
#include "session/igamesession.h"
#include "shared/drawnframes.h"
#include "store/storeprotocolmessagehandler.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

constexpr int LongHighlightMilliseconds = 600000;
constexpr int ShortHighlightMilliseconds = 5000;
constexpr std::uint32_t RunningOutDays = 3;
// Deep links to these service types do not advertise premium.
constexpr store::EServiceType NoServiceType = 0;
constexpr store::EServiceType PremiumNeutralServiceType = 6;

} // namespace

TPremiumPanelController::TPremiumPanelController(std::shared_ptr<config::TClientOptions> pOptions)
    : m_pOptions(std::move(pOptions))
{
    // Every trigger from 0 to PREMIUM_TRIGGER_ARENA gets an entry, so a lookup by any trigger in
    // that range finds one.
    for (int trigger = 0; trigger <= game::PREMIUM_TRIGGER_ARENA; ++trigger)
    {
        const auto Trigger = static_cast<game::EPremiumTrigger>(trigger);
        if (Trigger == game::PREMIUM_TRIGGER_UNKNOWN)
        {
            // The unknown trigger is served by the renew message, shared with m_pRenewMessage so
            // that premium-time updates change the same object the list shows.
            m_pRenewMessage = std::make_shared<TPremiumMessageRenewPremium>();
            m_Messages[Trigger] = m_pRenewMessage;
        }
        else
        {
            m_Messages[Trigger] = std::make_shared<TPremiumMessage>(Trigger);
        }
    }
    m_HighlightTimer.setSingleShot(true);
    // Remaining times are compared, so the timer keeps to the millisecond.
    m_HighlightTimer.setTimerType(Qt::PreciseTimer);
    m_HighlightTimer.setInterval(LongHighlightMilliseconds);
    // The timeout ends the highlight; start(ms) in startHighlight replaces this interval each time
    // it is called.
    connect(&m_HighlightTimer, &QTimer::timeout, this, &TPremiumPanelController::stopHighlight);
}

TPremiumPanelController::~TPremiumPanelController()
{
    m_HighlightTimer.stop();
    m_Connections.disconnectAll();
    // The qualified call runs this class's version, which drops the visibleChanged connection
    // before the base releases the item.
    TPremiumPanelController::releasePanelQuickItem();
}

void TPremiumPanelController::setPanelQuickItem(QQuickItem* pItem)
{
    TSidebarPanelControllerBase::setPanelQuickItem(pItem);
    ::shared::TDrawnFrames* pFrames =
        pItem != nullptr ? ::shared::TDrawnFrames::of(qmlEngine(pItem)) : nullptr;
    m_PremiumTimeChanged.setDrawnFrames(pFrames);
    m_FeatureListChanged.setDrawnFrames(pFrames);
    if (pItem != nullptr)
    {
        connect(pItem, &QQuickItem::visibleChanged, this, &TPremiumPanelController::onIsVisibleChanged);
    }
    // A newly set panel item always starts hidden; connecting to the session later decides whether
    // to show it.
    hidePanel();
}

void TPremiumPanelController::releasePanelQuickItem()
{
    if (QQuickItem* pItem = panelQuickItem())
    {
        disconnect(pItem, &QQuickItem::visibleChanged, this, &TPremiumPanelController::onIsVisibleChanged);
    }
    TSidebarPanelControllerBase::releasePanelQuickItem();
}

void TPremiumPanelController::setPremiumTimeStorage(
    std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage)
{
    if (m_pPremiumTimeStorage)
    {
        // Disconnecting everything from the old storage to this object also removes the lambda
        // connected below, so only one storage feeds the gate.
        disconnect(m_pPremiumTimeStorage.get(), nullptr, this, nullptr);
    }
    m_PremiumTimeChanged.cancel();
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
    if (!m_pPremiumTimeStorage)
    {
        return;
    }
    // The current days are applied at once instead of waiting for the first change signal.
    onPremiumTimeChanged();
    connect(m_pPremiumTimeStorage.get(), &game::TPremiumTimeStorage::premiumTimeChanged, this,
            [this] { m_PremiumTimeChanged.request(); });
}

void TPremiumPanelController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        // Null handlers disconnect everything and hide the panel.
        connectToSessionHandlers(nullptr, nullptr);
        return;
    }
    connectToSessionHandlers(m_pGameSession->getPremiumProtocolMessageHandler(),
                             m_pGameSession->getStoreProtocolMessageHandler());
}

void TPremiumPanelController::connectToSessionHandlers(
    const std::shared_ptr<game::TPremiumProtocolMessageHandler>& pPremiumHandler,
    const std::shared_ptr<store::TStoreProtocolMessageHandler>& pStoreHandler)
{
    m_Connections.disconnectAll();
    if (!pPremiumHandler && !pStoreHandler)
    {
        hidePanel();
        return;
    }
    if (pPremiumHandler)
    {
        m_Connections.add(connect(pPremiumHandler.get(),
                                  &game::TPremiumProtocolMessageHandler::newPremiumFeatureList, this,
                                  &TPremiumPanelController::onNewPremiumFeatureList));
    }
    if (pStoreHandler)
    {
        m_Connections.add(connect(pStoreHandler.get(),
                                  &store::TStoreProtocolMessageHandler::storeDeeplinkChanged, this,
                                  &TPremiumPanelController::onStoreDeeplinkChanged));
    }
    // The panel is only ever shown here, never hidden, so a panel that is already visible stays as
    // it is when shouldShowPanel is false.
    if (shouldShowPanel())
    {
        showMinimized();
    }
}

void TPremiumPanelController::showMinimized()
{
    setMaximized(false);
    showPanel();
}

void TPremiumPanelController::onNewPremiumFeatureList(std::vector<game::EPremiumTrigger> Triggers)
{
    // Only the last list of a burst is listed; each still asks for the player's eye, which costs
    // no more than a look at the timer.
    m_PendingTriggers = std::move(Triggers);
    m_FeatureListChanged.request();
    // Every list starts a 5000 ms highlight, which startHighlight drops if a longer one is running
    // or the panel is maximized.
    startHighlight(ShortHighlightMilliseconds);
}

void TPremiumPanelController::showPendingFeatureList()
{
    QList<QObject*> Messages;
    Messages.reserve(static_cast<int>(m_PendingTriggers.size()));
    for (const game::EPremiumTrigger Trigger : m_PendingTriggers)
    {
        // Triggers without a message object are dropped, so the shown list can be shorter than the
        // server's.
        const auto Found = m_Messages.find(Trigger);
        if (Found != m_Messages.end())
        {
            Messages.append(Found->second.get());
        }
    }
    // The same list again leaves the document's rows as they are.
    if (Messages == m_PremiumMessages)
    {
        return;
    }
    m_PremiumMessages = std::move(Messages);
    emit premiumMessagesChanged();
}

void TPremiumPanelController::onStoreDeeplinkChanged(store::EServiceType ServiceType)
{
    // Every service type other than the two above starts the long highlight.
    if (ServiceType != NoServiceType && ServiceType != PremiumNeutralServiceType)
    {
        startHighlight(LongHighlightMilliseconds);
    }
}

void TPremiumPanelController::onPremiumTimeChanged()
{
    if (m_pPremiumTimeStorage)
    {
        // Days beyond 0xffff are capped because the renew message keeps a 16-bit count; for
        // example, 70000 days shows as 65535.
        m_pRenewMessage->setRemainingDays(static_cast<std::uint16_t>(
            std::min<std::uint32_t>(m_pPremiumTimeStorage->getRemainingPremiumDays(), 0xffff)));
    }
}

void TPremiumPanelController::onIsVisibleChanged()
{
    if (QQuickItem* pItem = panelQuickItem())
    {
        emit isVisibleChanged(pItem->isVisible());
    }
}

void TPremiumPanelController::maximizePanel()
{
    setMaximized(true);
}

void TPremiumPanelController::minimizePanel()
{
    setMaximized(false);
}

void TPremiumPanelController::setMaximized(bool Maximized)
{
    if (Maximized == m_IsMaximized)
    {
        return;
    }
    m_IsMaximized = Maximized;
    // Any change of state, in either direction, ends the highlight.
    emit maximziedChanged();
    stopHighlight();
}

void TPremiumPanelController::stopHighlight()
{
    m_HighlightTimer.stop();
    if (m_HighlightMaximizeButton)
    {
        m_HighlightMaximizeButton = false;
        emit highlightMaximizeButtonChanged();
    }
}

int TPremiumPanelController::remainingHighlightTime() const
{
    // Returns 0 when idle, otherwise QTimer's remaining milliseconds.
    return m_HighlightTimer.isActive() ? m_HighlightTimer.remainingTime() : 0;
}

void TPremiumPanelController::startHighlight(int Milliseconds)
{
    if (m_IsMaximized)
    {
        return;
    }
    // A running highlight is only ever extended, never shortened. With 300000 ms left, a 5000 ms
    // request returns here; with 2000 ms left, a 600000 ms request restarts the timer.
    if (m_HighlightTimer.isActive() && m_HighlightTimer.remainingTime() >= Milliseconds)
    {
        return;
    }
    m_HighlightTimer.start(Milliseconds);
    // The signal goes out only on the change from off to on, not on every restart.
    if (!m_HighlightMaximizeButton)
    {
        m_HighlightMaximizeButton = true;
        emit highlightMaximizeButtonChanged();
    }
}

bool TPremiumPanelController::shouldShowPanel() const
{
    // With no storage, or no premium data, the panel is shown.
    if (!m_pPremiumTimeStorage)
    {
        return true;
    }
    if (!m_pPremiumTimeStorage->hasPremiumData())
    {
        return true;
    }
    // State 1: premium, and its end not before the last update.
    if (m_pPremiumTimeStorage->getPremiumState() == 1 &&
        m_pPremiumTimeStorage->getRemainingPremiumDays() <= RunningOutDays)
    {
        // For example, state 1 with 3 days left shows the panel, while 4 days falls through to the
        // option below.
        return true;
    }
    // Otherwise the player's saved choice decides; missing options or general options count as
    // hidden.
    return m_pOptions && m_pOptions->generalOptions() != nullptr &&
           m_pOptions->generalOptions()->desiredIsPremiumPanelVisible();
}

bool TPremiumPanelController::hasPremiumHistory() const
{
    // Having no storage at all counts as history, matching shouldShowPanel's default.
    return !m_pPremiumTimeStorage || m_pPremiumTimeStorage->hasPremiumData();
}

void TPremiumPanelController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    switch (pGameAction->getType())
    {
    case input::GameActionReevaluatePremiumPanel:
    {
        stopHighlight();
        // A storage without premium data leaves the panel as it is, although the highlight has
        // already been stopped.
        if (!hasPremiumHistory())
        {
            return;
        }
        QQuickItem* pItem = panelQuickItem();
        // Reevaluation toggles the panel: a visible panel hides, and a hidden or missing one is
        // shown minimized.
        if (pItem != nullptr && pItem->isVisible())
        {
            hidePanel();
        }
        else
        {
            showMinimized();
        }
        break;
    }
    case input::GameActionChangeTutorialModeEnabled:
    {
        const auto* pTutorial =
            static_cast<const input::TGameActionChangeTutorialModeEnabled*>(pGameAction.get());
        // Turning tutorial mode on hides the panel; turning it off shows it only if
        // shouldShowPanel agrees.
        if (pTutorial->getEnabled() != 0)
        {
            hidePanel();
        }
        else if (shouldShowPanel())
        {
            showMinimized();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace quelm::gamewindow
