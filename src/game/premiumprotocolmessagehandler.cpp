/*
 * Relays two server messages. Each premium trigger is converted, and all of them are collected
 * into one list emitted through newPremiumFeatureList. The premium flag and end from the basic
 * player data go to the storage set by setPremiumTimeStorage.
 */
#include "game/premiumprotocolmessagehandler.h"

#include "game/premiumtimestorage.h"
#include "protocol/protocolconversions.h"

namespace quelm::game
{

TPremiumProtocolMessageHandler::TPremiumProtocolMessageHandler() = default;

TPremiumProtocolMessageHandler::~TPremiumProtocolMessageHandler() = default;

void TPremiumProtocolMessageHandler::setPremiumTimeStorage(
    std::shared_ptr<TPremiumTimeStorage> pPremiumTimeStorage)
{
    m_pPremiumTimeStorage = std::move(pPremiumTimeStorage);
}

void TPremiumProtocolMessageHandler::handlePremiumTriggerMessage(
    const protobuf::protocol::GameserverMessagePremiumTrigger& PremiumTriggerMessage)
{
    std::vector<EPremiumTrigger> PremiumFeatureList;
    // triggers_size returns an int, so it is cast to size_t before reserving.
    PremiumFeatureList.reserve(std::size_t(PremiumTriggerMessage.triggers_size()));
    for (const int Trigger : PremiumTriggerMessage.triggers())
    {
        PremiumFeatureList.push_back(
            static_cast<EPremiumTrigger>(protocol::premiumTriggerFromProtobuf(Trigger)));
    }
    emit newPremiumFeatureList(PremiumFeatureList);
}

void TPremiumProtocolMessageHandler::handlePlayerDataBasicMessage(
    const protobuf::protocol::GameserverMessagePlayerDataBasic& PlayerDataBasicMessage)
{
    // A message that arrives before a storage is set is lost; nothing is kept to replay later.
    if (m_pPremiumTimeStorage)
    {
        m_pPremiumTimeStorage->setPremiumTime(PlayerDataBasicMessage.premium(),
                                              PlayerDataBasicMessage.premium_until());
    }
}

} // namespace quelm::game
