/*
 * Converts each automap-flag message from the server into a marker of the storage, stamped with
 * the clock's current time. A message is ignored when a marker the player set holds that field,
 * and when it would add a new field while the storage is at the cap, the first refusal being
 * logged. An existing server marker on the field may be replaced at any count.
 */
#include "minimap/minimapprotocolmessagehandler.h"

#include "gamemodel/minimapmarker.h"
#include "minimap/minimapmarkerstorage.h"
#include "shared/iclockservice.h"

#include <QtCore/QLoggingCategory>

namespace quelm::minimap
{

namespace
{

// Cut between two UTF-16 units of one character, the text would keep half a character, which
// the marker file would store as a replacement mark.
QString boundedServerMarkerDescription(QString Description)
{
    // Example: with a limit L, if unit L-1 is a high surrogate whose low half sits at L, L-1 units
    // are kept instead of L.
    if (Description.size() > MaximumServerMarkerDescriptionLength)
    {
        int Length = MaximumServerMarkerDescriptionLength;
        if (Description.at(Length - 1).isHighSurrogate())
        {
            --Length;
        }
        Description.truncate(Length);
    }
    return Description;
}

} // namespace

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
    // The protocol's position is narrowed to qint32 for each axis.
    const worldmap::TWorldMapCoordinate Coordinate(qint32(Position.x()), qint32(Position.y()),
                                                   qint32(Position.z()));
    const auto pExisting = m_pMarkerStorage->marker(Coordinate);
    // A server may move its own markers, never the player's.
    if (pExisting && pExisting->isSetByThePlayer())
    {
        return;
    }
    // Only new fields count against the cap, so server markers already on the map can still be
    // updated when it is full.
    if (!pExisting && m_pMarkerStorage->markerCount() >= std::size_t(MaximumMarkerCountForServerMarkers))
    {
        if (!m_RefusalReported)
        {
            m_RefusalReported = true;
            qWarning().noquote() << "Refused the server's minimap markers on new fields: the minimap holds"
                                 << m_pMarkerStorage->markerCount() << "markers already";
        }
        return;
    }
    // Only the low eight bits of the icon are kept as the symbol.
    m_pMarkerStorage->setMarker(TMinimapMarker(
        Coordinate, std::uint8_t(AutomapFlagMessage.icon() & 0xFF),
        boundedServerMarkerDescription(QString::fromStdString(AutomapFlagMessage.description())), Time));
}

} // namespace quelm::minimap
