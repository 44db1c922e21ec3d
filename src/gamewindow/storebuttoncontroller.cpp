/*
 * Tracks the shop button's deep link, its sale and new flags, and a timed highlight. A deep-link
 * message stores the service type and starts the highlight timer. The timer's timeout, an
 * open-shop request or a zero type end the highlight and reset the type to zero. A click publishes
 * an open-store action with whatever type is stored at that moment.
 */
#include "gamewindow/storebuttoncontroller.h"

#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "session/igamesession.h"
#include "store/storeprotocolmessagehandler.h"

namespace quelm::gamewindow
{

namespace
{

// Ten minutes: 600000 ms.
constexpr int HighlightMilliseconds = 600000;

} // namespace

TStoreButtonController::TStoreButtonController() : m_HighlightTimer(HighlightMilliseconds)
{
    // The timer's own changed signal is forwarded, so highlighted notifies QML together with the
    // flags.
    connect(&m_HighlightTimer, &::shared::THighlightTimer::changed, this, &TStoreButtonController::changed);
    connect(&m_HighlightTimer, &::shared::THighlightTimer::timeout, this,
            &TStoreButtonController::onHighlightStoreButtonEnds);
}

TStoreButtonController::~TStoreButtonController() = default;

void TStoreButtonController::onOpenStoreButtonClicked()
{
    // Carries service type 0 when no deep link is active.
    emit publishGameAction(std::make_shared<input::TGameActionOpenStoreWithServiceType>(m_ServiceType));
}

void TStoreButtonController::connectToGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
    if (m_pGameSession)
    {
        connectToStoreHandler(m_pGameSession->getStoreProtocolMessageHandler());
    }
}

void TStoreButtonController::connectToStoreHandler(
    const std::shared_ptr<store::TStoreProtocolMessageHandler>& pHandler)
{
    // A null handler leaves earlier connections as they are.
    if (!pHandler)
    {
        return;
    }
    // These end with the handler, which ends with its session.
    connect(pHandler.get(), &store::TStoreProtocolMessageHandler::storeDeeplinkChanged, this,
            &TStoreButtonController::onStoreDeeplinkChanged, Qt::UniqueConnection);
    connect(pHandler.get(), &store::TStoreProtocolMessageHandler::requestOpenStoreDialog, this,
            &TStoreButtonController::onHighlightStoreButtonEnds, Qt::UniqueConnection);
    connect(pHandler.get(), &store::TStoreProtocolMessageHandler::storeButtonIndicatorsChanged, this,
            &TStoreButtonController::onStoreButtonIndicatorsChanged, Qt::UniqueConnection);
}

void TStoreButtonController::onStoreDeeplinkChanged(store::EServiceType ServiceType)
{
    m_ServiceType = ServiceType;
    // A zero type clears the highlight at once instead of starting it.
    if (ServiceType == 0)
    {
        onHighlightStoreButtonEnds();
        return;
    }
    m_HighlightTimer.start();
}

void TStoreButtonController::onStoreButtonIndicatorsChanged(bool SaleFlag, bool NewFlag)
{
    // Each flag emits on its own, so when both change, changed is emitted twice.
    if (SaleFlag != m_SaleFlag)
    {
        m_SaleFlag = SaleFlag;
        emit changed();
    }
    if (NewFlag != m_NewFlag)
    {
        m_NewFlag = NewFlag;
        emit changed();
    }
}

void TStoreButtonController::onHighlightStoreButtonEnds()
{
    // The timer's stop emits `changed`, and with it ours.
    m_HighlightTimer.stop();
    // Clearing the type sends later clicks to the shop without a deep link.
    m_ServiceType = 0;
}

} // namespace quelm::gamewindow
