#pragma once

#include "minimap/minimapmarkerfilecontent.h"

#include <QtCore/QObject>

#include <memory>
#include <set>
#include <vector>

namespace quelm::minimap
{

class TMinimapVisibleArea;

// Every minimap marker, at most one per field, for the whole process. Each change asks for a
// delayed callback, which writes the whole marker file once per pass of the event loop. The
// markers of the file arrive once at start; a marker set or deleted before they arrive wins over
// the file's marker on that field, and the merged set is saved again.
class TMinimapMarkerStorage : public QObject
{
    Q_OBJECT

public:
    TMinimapMarkerStorage();
    ~TMinimapMarkerStorage() override;

    // Null when the field has none.
    virtual std::shared_ptr<TMinimapMarker> marker(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual void setMarker(const TMinimapMarker& Marker);
    // Marks the storage unsaved and signals even when the field has no marker.
    virtual void deleteMarker(const worldmap::TWorldMapCoordinate& Coordinate);
    virtual std::size_t markerCount() const;
    virtual std::vector<std::shared_ptr<TMinimapMarker>>
    markersInVisibleArea(const TMinimapVisibleArea& Area) const;
    virtual void saveToDisk();
    virtual bool hasUnsavedChanges() const;

public slots:
    virtual void onDelayedCallback();
    virtual void setMarkersFromMinimapMarkerFile(const quelm::minimap::MinimapMarkerFileContent& FileContent);

signals:
    void requestDelayedCallback();
    void markersChanged();
    void startSavingMinimapMarkerFileContentToDisk(
        std::shared_ptr<quelm::minimap::MinimapMarkerFileContent> pFileContent);

private:
    void changed(const worldmap::TWorldMapCoordinate& Coordinate);

    TMinimapMarkers m_Markers;
    bool m_HasUnsavedChanges = false;
    bool m_FileLoaded = false;
    // Fields changed before the file's markers arrived.
    std::set<worldmap::TWorldMapCoordinate> m_ChangedBeforeLoad;
};

} // namespace quelm::minimap
