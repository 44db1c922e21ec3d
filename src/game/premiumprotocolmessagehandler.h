#pragma once

#include "game/premiumtrigger.h"
#include "protocol/servermessages.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

namespace quelm::game
{

class TPremiumTimeStorage;

// Forwards the account's premium state to the premium time storage that the game client lends to the
// session, and the server's list of premium features to the views.
class TPremiumProtocolMessageHandler : public QObject
{
    Q_OBJECT

public:
    TPremiumProtocolMessageHandler();
    ~TPremiumProtocolMessageHandler() override;

    virtual void setPremiumTimeStorage(std::shared_ptr<TPremiumTimeStorage> pPremiumTimeStorage);

signals:
    void newPremiumFeatureList(std::vector<quelm::game::EPremiumTrigger> PremiumFeatureList);

public slots:
    virtual void handlePremiumTriggerMessage(
        const quelm::protobuf::protocol::GameserverMessagePremiumTrigger& PremiumTriggerMessage);
    // Without a storage it does nothing.
    virtual void handlePlayerDataBasicMessage(
        const quelm::protobuf::protocol::GameserverMessagePlayerDataBasic& PlayerDataBasicMessage);

private:
    std::shared_ptr<TPremiumTimeStorage> m_pPremiumTimeStorage;
};

} // namespace quelm::game
