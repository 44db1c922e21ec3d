/*
 * Copies the server's unjustified-points and PvP-situation messages into the shared storage. The
 * storage emits its change signal on every write, so each message reaches the listeners once.
 */
#include "creatures/unjustifiedpointsprotocolmessagehandler.h"

#include "creatures/unjustifiedpointsstorage.h"

namespace quelm::creatures
{

TUnjustifiedPointsProtocolMessageHandler::TUnjustifiedPointsProtocolMessageHandler(
    std::shared_ptr<TUnjustifiedPointsStorage> pStorage)
    : m_pStorage(std::move(pStorage))
{
}

TUnjustifiedPointsProtocolMessageHandler::~TUnjustifiedPointsProtocolMessageHandler() = default;

void TUnjustifiedPointsProtocolMessageHandler::handleUnjustifiedPoints(
    quelm::protobuf::protocol::GameserverMessageUnjustifiedPoints UnjustifiedPointsMessage)
{
    const auto& Day = UnjustifiedPointsMessage.day();
    const auto& Week = UnjustifiedPointsMessage.week();
    const auto& Month = UnjustifiedPointsMessage.month();
    // The arguments go in order: day, week and month pairs of progress and kills to the next
    // skull, then the skull duration. Each cast keeps only the low 8 bits, so 300 arrives as 44.
    m_pStorage->setUnjustifiedPoints(
        static_cast<quint8>(Day.progress()), static_cast<quint8>(Day.kills_to_next_skull()),
        static_cast<quint8>(Week.progress()), static_cast<quint8>(Week.kills_to_next_skull()),
        static_cast<quint8>(Month.progress()), static_cast<quint8>(Month.kills_to_next_skull()),
        static_cast<quint8>(UnjustifiedPointsMessage.skull_duration()));
}

void TUnjustifiedPointsProtocolMessageHandler::handlePvpSituations(
    quelm::protobuf::protocol::GameserverMessagePvpSituations PvpSituationsMessage)
{
    // Only the open-situation count is written. The seven point values stay as last set.
    m_pStorage->setOpenPvpSituations(static_cast<quint8>(PvpSituationsMessage.open_situations()));
}

} // namespace quelm::creatures
