/*
 * Declares the handler that links the container storages to the network. It has server-message
 * slots that write into the storages, request slots that emit client messages, and one helper that
 * builds objects. Every slot is virtual, so a subclass can replace any single handler.
 */
#pragma once

#include "appearances/appearanceinstance.h"
#include "container/containerid.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::container
{

class TContainerStorage;
class TItemCountStorage;

// Applies the server's container and inventory messages to the storages, and turns the container
// windows' requests (close, up, turn a page) into client messages. Keeps no state of its own.
class TContainerProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    // None of the four pointers is checked before use, so each must be non-null for the handler's
    // lifetime.
    TContainerProtocolMessageHandler(
        std::shared_ptr<TContainerStorage> pContainerStorage,
        std::shared_ptr<TItemCountStorage> pItemCountStorage,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<::shared::IClockService> pClock);
    ~TContainerProtocolMessageHandler() override;

signals:
    // Emitted only by requestCloseContainer, synchronously, with a message built for that call.
    void sendCloseContainerMessage(const quelm::protobuf::protocol::GameclientMessageCloseContainer& Message);
    void sendUpContainerMessage(const quelm::protobuf::protocol::GameclientMessageUpContainer& Message);
    // Emitted by both page requests; the index field says which page the server should send.
    void
    sendSeekInContainerMessage(const quelm::protobuf::protocol::GameclientMessageSeekInContainer& Message);

public slots:
    // Fills or empties one inventory slot.
    virtual void
    handleSetInventoryMessage(const quelm::protobuf::protocol::GameserverMessageSetInventory& Message);
    virtual void
    handleDeleteInventoryMessage(const quelm::protobuf::protocol::GameserverMessageDeleteInventory& Message);
    // Replaces every per-type count at once.
    virtual void
    handlePlayerInventoryMessage(const quelm::protobuf::protocol::GameserverMessagePlayerInventory& Message);
    // Opens a container window, or replaces the one under the same id.
    virtual void handleContainerMessage(const quelm::protobuf::protocol::GameserverMessageContainer& Message);
    virtual void
    handleCloseContainerMessage(const quelm::protobuf::protocol::GameserverMessageCloseContainer& Message);
    // These three take the container id and slot from the message, plus an optional appearance
    // instance.
    virtual void handleChangeInContainerMessage(
        const quelm::protobuf::protocol::GameserverMessageChangeInContainer& Message);
    virtual void handleDeleteInContainerMessage(
        const quelm::protobuf::protocol::GameserverMessageDeleteInContainer& Message);
    virtual void handleCreateInContainerMessage(
        const quelm::protobuf::protocol::GameserverMessageCreateInContainer& Message);
    // These request slots send a message and leave the storages untouched.
    virtual void requestCloseContainer(quelm::container::TContainerID ContainerID);
    virtual void requestUpContainer(quelm::container::TContainerID ContainerID);
    virtual void requestNextPageForContainer(quelm::container::TContainerID ContainerID);
    virtual void requestPreviousPageForContainer(quelm::container::TContainerID ContainerID);

private:
    // Uses the factory and the clock.
    appearances::TAppearanceInstancePointer
    makeObject(const quelm::protobuf::protocol::AppearanceInstance& Message);

    // Shared with the render provider and the game action handler; this class writes to it.
    std::shared_ptr<TContainerStorage> m_pContainerStorage;
    std::shared_ptr<TItemCountStorage> m_pItemCountStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    // Read once per created object to time its animations.
    std::shared_ptr<::shared::IClockService> m_pClock;
};

} // namespace quelm::container
