#include "minimap/minimapprotocolmessagehandler.h"

#include "minimap/minimapmarkerstorage.h"
#include "shared/iclockservice.h"

namespace quelm::minimap
{

TMinimapProtocolMessageHandler::TMinimapProtocolMessageHandler(
    std::shared_ptr<TMinimapMarkerStorage> pMarkerStorage, std::shared_ptr<::shared::IClockService> pClock)
    : m_pMarkerStorage(std::move(pMarkerStorage)), m_pClock(std::move(pClock))
{
}

TMinimapProtocolMessageHandler::~TMinimapProtocolMessageHandler() = default;

void TMinimapProtocolMessageHandler::handleAutomapFlagMessage(
    const protobuf::protocol::GameserverMessageAutomapFlag& AutomapFlagMessage)
{
    const QDateTime Time = m_pClock->getCurrentDateTime();
    const auto& Position = AutomapFlagMessage.position();
    const worldmap::TWorldMapCoordinate Coordinate(qint32(Position.x()), qint32(Position.y()),
                                                   qint32(Position.z()));
    m_pMarkerStorage->setMarker(TMinimapMarker(Coordinate, std::uint8_t(AutomapFlagMessage.icon() & 0xFF),
                                               QString::fromStdString(AutomapFlagMessage.description()),
                                               Time));
}

} // namespace quelm::minimap
