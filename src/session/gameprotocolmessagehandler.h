#pragma once

#include "game/deathtype.h"
#include "gamemodel/inspectobjectdata.h"
#include "protocol/servermessages.h"

#include "quelmprotobuf/client-messages.pb.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
}

namespace quelm::creatures
{
class TCreatureMovementSpeedCalculator;
}

namespace quelm::game
{

// Frames the player's presence in the world: takes the game constants of the login, enters the world
// when the server waits for it, reports the player's death and opens the inspection dialogs. After a
// death the client does not enter the world again by itself; the death dialog's button does.
class TGameProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TGameProtocolMessageHandler(
        std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory,
        std::shared_ptr<::shared::IClockService> Clock);
    ~TGameProtocolMessageHandler() override;

signals:
    void loginSuccess();
    void
    sendEnterWorldMessage(const quelm::protobuf::protocol::GameclientMessageEnterWorld& EnterWorldMessage);
    void requestOpenDeathDialog(quelm::game::EDeathType DeathType,
                                quelm::game::TFairFightFactor FairFightFactor);
    void expectDisconnect(bool DisconnectWasExpected);
    void settingHintsFromServer(bool CanChangePvPFrameSetting);
    void canReportBugsSettingReceived(bool CanReportBugs);
    void requestOpenInspectObjectDialog(std::vector<quelm::gamewindow::TInspectObjectData> InspectObjectList);
    void requestOpenInspectPlayerDialog(std::vector<quelm::gamewindow::TInspectObjectData> InspectObjectList);

public slots:
    virtual void
    handleLoginSuccessMessage(const quelm::protobuf::protocol::GameserverMessageLoginSuccess& Message);
    virtual void handlePendingStateEnteredMessage(
        const quelm::protobuf::protocol::GameserverMessagePendingStateEntered& Message);
    virtual void handleDeadMessage(const quelm::protobuf::protocol::GameserverMessageDead& Message);
    // An entry with a category outside 1 to 13 throws std::runtime_error "unhandled enum value" and no
    // dialog opens.
    virtual void
    handleInspectionListMessage(const quelm::protobuf::protocol::GameserverMessageInspectionList& Message);
    virtual void emitSendEnterWorldMessage();

private:
    gamewindow::TInspectObjectData
    inspectObjectData(const protobuf::protocol::InspectObjectInformation& Information) const;

    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> m_pSpeedCalculator;
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<::shared::IClockService> m_Clock;
    bool m_EnterWorld = true;
};

} // namespace quelm::game
