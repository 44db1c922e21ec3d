/*
 * Declares the bridge between prey protocol messages and the prey state. Server messages arrive
 * through the public slots and end in a TPreyStorage. The player's prey requests leave as
 * GameclientMessagePreyAction through the sendPreyAction signal. The request methods and
 * makeMonsterInformation are virtual and can be overridden.
 */
#pragma once

#include "prey/preymonsterinformation.h"
#include "protocol/servermessages.h"
#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::prey
{

class TPreyStorage;

// Applies the server's prey messages to the prey storage and sends the player's prey requests.
class TPreyProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TPreyProtocolMessageHandler(
        std::shared_ptr<TPreyStorage> pPreyStorage,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory);

    virtual void requestBonusReroll(quint8 Slot);
    virtual void requestListReroll(quint8 Slot);
    virtual void selectMonsterFromList(quint8 Slot, quint8 Index);
    // Builds one monster entry from its name, with each word capitalised, and adds a south-facing
    // outfit instance if a factory was given.
    virtual TPreyMonsterInformation makeMonsterInformation(const protobuf::protocol::PreyMonster& Monster);

signals:
    // Emitted once per request; connecting to it is the only way a request leaves this class.
    void sendPreyAction(const quelm::protobuf::protocol::GameclientMessagePreyAction& PreyActionMessage);
    // Emitted with the dialog text, and only for the prey dialog types.
    void requestShowMessageDialog(const QString& Text);

public slots:
    void handlePreyFreeListRerollAvailabilityMessage(
        const quelm::protobuf::protocol::GameserverMessagePreyFreeListRerollAvailability& Message);
    void handlePreyTimeLeftMessage(const quelm::protobuf::protocol::GameserverMessagePreyTimeLeft& Message);
    void handlePreyDataMessage(const quelm::protobuf::protocol::GameserverMessagePreyData& Message);
    void handlePreyListRerollPriceMessage(
        const quelm::protobuf::protocol::GameserverMessagePreyListRerollPrice& Message);
    void
    handleResourceBalanceMessage(const quelm::protobuf::protocol::GameserverMessageResourceBalance& Message);
    void handleShowMessageDialogMessage(
        const quelm::protobuf::protocol::GameserverMessageShowMessageDialog& Message);

private:
    // Shared by the three request methods; Index counts only for a monster choice.
    void sendAction(quint8 Slot, int Action, quint8 Index);

    std::shared_ptr<TPreyStorage> m_pPreyStorage;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
};

} // namespace quelm::prey
