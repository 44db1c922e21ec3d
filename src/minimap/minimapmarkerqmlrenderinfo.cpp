/*
 * Holds one marker for its QML item and exposes its text, symbol image URL and modification time
 * as notifying properties, signalling each only when a new marker differs there.
 */
#include "minimap/minimapmarkerqmlrenderinfo.h"

#include "quelmshared/imagestripurls.h"

namespace quelm::minimap
{

TMinimapMarkerQmlRenderInfo::TMinimapMarkerQmlRenderInfo() = default;

TMinimapMarkerQmlRenderInfo::~TMinimapMarkerQmlRenderInfo() = default;

QString TMinimapMarkerQmlRenderInfo::tooltiptext() const
{
    return m_Marker.text;
}

QString TMinimapMarkerQmlRenderInfo::symbol() const
{
    // The symbol number is turned into an image URL on every read.
    return shared::minimapMarkerImageUrl(m_Marker.symbol);
}

QDateTime TMinimapMarkerQmlRenderInfo::lastModifiedTimestamp() const
{
    return m_Marker.lastModified;
}

void TMinimapMarkerQmlRenderInfo::setMarker(const TMinimapMarker& Marker)
{
    // The old marker is kept so that each property can be compared after the assignment.
    const TMinimapMarker Previous = m_Marker;
    m_Marker = Marker;
    if (Previous.text != Marker.text)
    {
        emit tooltiptextChanged();
    }
    if (Previous.symbol != Marker.symbol)
    {
        emit symbolChanged();
    }
    if (Previous.lastModified != Marker.lastModified)
    {
        emit lastModifiedTimestampChanged();
    }
}

} // namespace quelm::minimap
