/*
 * Declares a QObject that takes game actions in through virtual slots and answers only through
 * signals. It has one signal for each client message it can emit, publishGameAction for actions it
 * hands back to the session, and showCharacterSelectionDialog, which carries no data. The three
 * collaborators given to the constructor are held as shared members for the object's lifetime.
 * Because the slots are virtual, a derived handler can replace one case and keep the others.
 */
#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::container
{
class IFreeContainerIdProvider;
}

namespace quelm::input
{
class IGameAction;
}

namespace quelm::protobuf::protocol
{
class GameclientMessageBrowseField;
class GameclientMessageInspectObject;
class GameclientMessageLook;
class GameclientMessageMoveObject;
class GameclientMessageQuitGame;
class GameclientMessageRequestResourceBalance;
class GameclientMessageThankYou;
class GameclientMessageToggleWrapState;
class GameclientMessageTurnObject;
class GameclientMessageUseObject;
} // namespace quelm::protobuf::protocol

namespace quelm::protocol
{
class TGameActionContextHelper;
}

namespace quelm::input
{

// Turns the object actions of a session (use, open, look, inspect, wrap, rotate, browse, move up)
// and a few session-wide ones (quit, change character, thank you, full screen, resource balance)
// into client messages and further actions; republishes the action a smart click wraps.
class TGenericGameActionHandler : public QObject
{
    Q_OBJECT

public:
    // Takes shared ownership of the three collaborators and stores them in the members below, so
    // each stays alive for as long as this handler does.
    TGenericGameActionHandler(std::shared_ptr<container::IFreeContainerIdProvider> pContainerStorage,
                              std::shared_ptr<protocol::TGameActionContextHelper> pContextHelper,
                              std::shared_ptr<config::TClientOptions> pClientOptions);

signals:
    // Goes back to the session as a plain IGameAction pointer, so whoever receives it must recover
    // the concrete action type itself.
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    // Each message signal passes its message by const reference; a receiver on a direct connection
    // that keeps the message past the call must copy it.
    void sendToggleWrapState(const quelm::protobuf::protocol::GameclientMessageToggleWrapState& Message);
    void sendTurnObject(const quelm::protobuf::protocol::GameclientMessageTurnObject& Message);
    void sendUseObject(const quelm::protobuf::protocol::GameclientMessageUseObject& Message);
    void sendLook(const quelm::protobuf::protocol::GameclientMessageLook& Message);
    void sendInspectObject(const quelm::protobuf::protocol::GameclientMessageInspectObject& Message);
    void sendBrowseField(const quelm::protobuf::protocol::GameclientMessageBrowseField& Message);
    // Declared for the session's wiring; moves are sent by the container and world-map handlers.
    void sendMoveObject(const quelm::protobuf::protocol::GameclientMessageMoveObject& Message);
    void sendQuitGame(const quelm::protobuf::protocol::GameclientMessageQuitGame& Message);
    void sendThankYou(const quelm::protobuf::protocol::GameclientMessageThankYou& Message);
    void sendRequestResourceBalance(
        const quelm::protobuf::protocol::GameclientMessageRequestResourceBalance& Message);
    void showCharacterSelectionDialog();

public slots:
    // Connected to the session's router; a failure is logged and sends nothing further.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    // Every slot takes the base IGameAction pointer, so any data specific to one action has to be
    // recovered inside the slot that handles it.
    virtual void handleLookAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleInspectObjectAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleUseAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleBrowseFieldAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleMoveUpAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleWrapAndUnwrapAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleRotateAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleQuitGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleChangeCharacterAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleThankYouAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleToggleFullscreenAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    virtual void handleRequestResourceBalanceAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    // All three members are shared pointers, so the objects they point to may also be held and
    // changed elsewhere while this handler uses them.
    std::shared_ptr<container::IFreeContainerIdProvider> m_pContainerStorage;
    std::shared_ptr<protocol::TGameActionContextHelper> m_pContextHelper;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
};

} // namespace quelm::input
