#include "store/storegameactionhandler.h"

#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "store/storeprotocolmessagehandler.h"

#include <QtCore/QDebug>

#include <exception>

namespace quelm::store
{

TStoreGameActionHandler::TStoreGameActionHandler(
    std::shared_ptr<TStoreProtocolMessageHandler> pStoreProtocolMessageHandler)
    : m_pStoreProtocolMessageHandler(std::move(pStoreProtocolMessageHandler))
{
}

void TStoreGameActionHandler::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (pGameAction && pGameAction->getType() == input::GameActionOpenStoreWithServiceType)
    {
        // An action whose class does not fit its code is ignored rather than read as the wrong class.
        handleOpenStoreWithServiceTypeGameAction(
            std::dynamic_pointer_cast<input::TGameActionOpenStoreWithServiceType>(pGameAction));
    }
}

void TStoreGameActionHandler::handleOpenStoreWithServiceTypeGameAction(
    std::shared_ptr<input::TGameActionOpenStoreWithServiceType> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    // Other handlers on the router still get the action when a service type is out of range.
    try
    {
        m_pStoreProtocolMessageHandler->openStore(pGameAction->getServiceType());
    }
    catch (const std::exception& Error)
    {
        qWarning().noquote() << "Opening the shop failed:" << Error.what();
    }
}

} // namespace quelm::store
