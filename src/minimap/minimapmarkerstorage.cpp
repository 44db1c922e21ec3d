/*
 * Stores the markers in a coordinate-keyed map and answers lookups and area queries from it. Every
 * set or delete passes through changed, which marks the storage unsaved and emits
 * requestDelayedCallback and markersChanged. The delayed callback saves only while unsaved changes
 * remain, so several changes before it fires lead to one save. Until the file's markers have been
 * loaded, changed fields are recorded, and the file load skips those fields so that the earlier
 * edits win.
 */
#include "minimap/minimapmarkerstorage.h"

#include "minimap/minimapvisiblearea.h"

#include <algorithm>
#include <limits>

namespace quelm::minimap
{

TMinimapMarkerStorage::TMinimapMarkerStorage()
{
    registerMarkerFileContentMetaTypes();
}

TMinimapMarkerStorage::~TMinimapMarkerStorage() = default;

std::shared_ptr<TMinimapMarker>
TMinimapMarkerStorage::marker(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    const auto Entry = m_Markers.find(Coordinate);
    return Entry == m_Markers.end() ? nullptr : Entry->second;
}

void TMinimapMarkerStorage::setMarker(const TMinimapMarker& Marker)
{
    // Replaces any marker on that field with a fresh copy; holders of the old pointer keep the old
    // marker.
    m_Markers[Marker.coordinate] = std::make_shared<TMinimapMarker>(Marker);
    changed(Marker.coordinate);
}

void TMinimapMarkerStorage::deleteMarker(const worldmap::TWorldMapCoordinate& Coordinate)
{
    // Erasing an absent field is a no-op, yet it is still recorded as a change.
    m_Markers.erase(Coordinate);
    changed(Coordinate);
}

std::size_t TMinimapMarkerStorage::markerCount() const
{
    return m_Markers.size();
}

std::vector<std::shared_ptr<TMinimapMarker>>
TMinimapMarkerStorage::markersInVisibleArea(const TMinimapVisibleArea& Area) const
{
    // The map is ordered by x first: only the columns the area spans are walked, not every marker
    // of the world, since the panel asks on every step of the player.
    const qint64 FirstColumn = qint64(Area.origin().x) - TMinimapVisibleArea::MarkerMarginFields;
    // Inclusive last column, widened by the margin on both sides: origin x 100 with extent 50
    // walks columns 100 - margin to 150 + margin.
    const qint64 LastColumn =
        qint64(Area.origin().x) + Area.extent().x + TMinimapVisibleArea::MarkerMarginFields;
    // The first column is clamped to the lowest qint32, so a margin below the smallest coordinate
    // does not wrap when narrowed; with y and z at their lowest, lower_bound lands on the first
    // entry of that column.
    constexpr qint64 Lowest = std::numeric_limits<qint32>::min();
    std::vector<std::shared_ptr<TMinimapMarker>> Markers;
    for (auto Entry = m_Markers.lower_bound(worldmap::TWorldMapCoordinate(
             qint32(std::max(FirstColumn, Lowest)), qint32(Lowest), qint32(Lowest)));
         Entry != m_Markers.end() && Entry->first.x <= LastColumn; ++Entry)
    {
        // The column range only bounds the walk; rows and the level are checked here.
        if (Area.containsWithMargin(Entry->first))
        {
            Markers.push_back(Entry->second);
        }
    }
    return Markers;
}

void TMinimapMarkerStorage::saveToDisk()
{
    auto pContent = markerFileContentFromMarkers(m_Markers);
    // Cleared before the signal, so a change made while the content is being written marks the
    // storage unsaved again.
    m_HasUnsavedChanges = false;
    emit startSavingMinimapMarkerFileContentToDisk(pContent);
}

bool TMinimapMarkerStorage::hasUnsavedChanges() const
{
    return m_HasUnsavedChanges;
}

void TMinimapMarkerStorage::onDelayedCallback()
{
    if (m_HasUnsavedChanges)
    {
        saveToDisk();
    }
}

void TMinimapMarkerStorage::setMarkersFromMinimapMarkerFile(const MinimapMarkerFileContent& FileContent)
{
    const auto pFileMarkers = markersFromMarkerFileContent(FileContent);
    for (const auto& Entry : *pFileMarkers)
    {
        // A field changed before the load keeps its current state, including a deletion: the
        // file's marker there is ignored.
        if (m_ChangedBeforeLoad.count(Entry.first) == 0)
        {
            m_Markers[Entry.first] = Entry.second;
        }
    }
    // A save made before the file arrived wrote only the early changes: write the merged set.
    const bool SaveMerged = !m_FileLoaded && !m_ChangedBeforeLoad.empty() && !pFileMarkers->empty();
    m_FileLoaded = true;
    m_ChangedBeforeLoad.clear();
    if (SaveMerged)
    {
        m_HasUnsavedChanges = true;
        emit requestDelayedCallback();
    }
    emit markersChanged();
}

void TMinimapMarkerStorage::changed(const worldmap::TWorldMapCoordinate& Coordinate)
{
    // After the first load, changes are no longer recorded, since the file cannot overwrite them
    // any more.
    if (!m_FileLoaded)
    {
        m_ChangedBeforeLoad.insert(Coordinate);
    }
    m_HasUnsavedChanges = true;
    emit requestDelayedCallback();
    emit markersChanged();
}

} // namespace quelm::minimap
