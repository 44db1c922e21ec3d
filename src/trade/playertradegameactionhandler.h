/*
 * Declares the handler that takes trade item and target selection actions and turns them into a
 * trade object message for the server. Its only state between the two steps is the pending trade
 * action.
 */
#pragma once

#include "gamemodel/igameaction.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::creatures
{
class TCreatureStorage;
}

namespace quelm::protocol
{
class TGameActionContextHelper;
}

namespace quelm::input
{
class TGameActionPlayerTradeItem;
}

namespace quelm::trade
{

class TPlayerTradeStorage;

// Starts a trade in two steps: the trade entry of an object without a partner asks for a target,
// and the next target selection names the partner.
class TPlayerTradeGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TPlayerTradeGameActionHandler(std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
                                  std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
                                  std::shared_ptr<TPlayerTradeStorage> pTradeStorage);
    ~TPlayerTradeGameActionHandler() override;

signals:
    // Used for the target selection request, for the completed trade item action and for the
    // status line hint.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void sendTradeObject(const quelm::protobuf::protocol::GameclientMessageTradeObject& Message);

public slots:
    // Only trade item and target selection actions are acted on. Exceptions from them are logged,
    // not passed on.
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void handleTradeItem(const input::TGameActionPlayerTradeItem& Action,
                         const std::shared_ptr<input::IGameAction>& pGameAction);
    void handleTargetSelected(const input::IGameAction& Action);

    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<protocol::TGameActionContextHelper> m_pContextHelper;
    std::shared_ptr<TPlayerTradeStorage> m_pTradeStorage;
    // Set when a trade item action without a partner starts target selection, and emptied by the
    // next target selection.
    std::shared_ptr<input::TGameActionPlayerTradeItem> m_pPendingTradeAction;
};

} // namespace quelm::trade
