#pragma once

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::creatures
{
class TCreatureStorage;
}

namespace quelm::input
{
class IGameAction;
class TGameActionMountPlayer;
class TGameActionRequestOutfitsFromServer;
class TGameActionSetPlayerOutfit;
class TGameActionSetTactics;
class TGameActionSimple;
class TGameActionToggleMounted;
class TGameActionUnmountPlayer;
} // namespace quelm::input

namespace quelm::game
{

class TPlayerData;

// Carries out the game actions that concern the player character itself: mounting, the outfit, the
// tactics (also kept in the player data) and the inspection permission.
class TPlayerGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TPlayerGameActionHandler(std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
                             std::shared_ptr<TPlayerData> pPlayerData);
    ~TPlayerGameActionHandler() override;

    virtual void handleMountPlayerAction(std::shared_ptr<input::TGameActionMountPlayer> pAction);
    virtual void handleUnmountPlayerAction(std::shared_ptr<input::TGameActionUnmountPlayer> pAction);
    // Publishes the mount or unmount action, which comes back through the router; before the player's
    // creature exists there is nothing to toggle and nothing is published.
    virtual void handleToggleMountedAction(std::shared_ptr<input::TGameActionToggleMounted> pAction);
    virtual void
    handleRequestOutfitsFromServerAction(std::shared_ptr<input::TGameActionRequestOutfitsFromServer> pAction);
    virtual void handleSetPlayerOutfitAction(std::shared_ptr<input::TGameActionSetPlayerOutfit> pAction);
    // Tactics outside the known modes throw std::runtime_error "unhandled enum value"; nothing is stored
    // or sent then.
    virtual void handleSetTacticsAction(std::shared_ptr<input::TGameActionSetTactics> pAction);
    virtual void handleAllowInspectionAction(std::shared_ptr<input::TGameActionSimple> pAction);
    virtual void handleDenyInspectionAction(std::shared_ptr<input::TGameActionSimple> pAction);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void sendMount(const quelm::protobuf::protocol::GameclientMessageMount& MountMessage);
    void sendGetOutfit(const quelm::protobuf::protocol::GameclientMessageGetOutfit& GetOutfitMessage);
    void sendSetOutfit(const quelm::protobuf::protocol::GameclientMessageSetOutfit& SetOutfitMessage);
    void sendSetTactics(const quelm::protobuf::protocol::GameclientMessageSetTactics& SetTacticsMessage);
    void
    sendInspectPlayer(const quelm::protobuf::protocol::GameclientMessageInspectPlayer& InspectPlayerMessage);

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void dispatchGameAction(const std::shared_ptr<input::IGameAction>& pGameAction);
    template <typename TAction>
    void dispatchAs(const std::shared_ptr<input::IGameAction>& pGameAction,
                    void (TPlayerGameActionHandler::*Operation)(std::shared_ptr<TAction>));
    void sendInspectionPermission(protobuf::protocol::InspectPlayerAction Permission);

    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<TPlayerData> m_pPlayerData;
};

} // namespace quelm::game
