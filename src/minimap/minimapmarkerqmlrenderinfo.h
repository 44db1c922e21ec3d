#pragma once

#include "gamemodel/minimapmarker.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::minimap
{

// What one marker item of the minimap shows: its text as tooltip, its symbol image and the time
// stamp, whose change makes the item highlight a marker the server has just set.
class TMinimapMarkerQmlRenderInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString tooltiptext READ tooltiptext NOTIFY tooltiptextChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged)
    Q_PROPERTY(QDateTime lastModifiedTimestamp READ lastModifiedTimestamp NOTIFY lastModifiedTimestampChanged)

public:
    TMinimapMarkerQmlRenderInfo();
    ~TMinimapMarkerQmlRenderInfo() override;

    QString tooltiptext() const;
    QString symbol() const;
    QDateTime lastModifiedTimestamp() const;
    // Signals only the properties that changed.
    void setMarker(const TMinimapMarker& Marker);
    // The marker shown, for the controller of a click on it.
    const TMinimapMarker& marker() const { return m_Marker; }

signals:
    void tooltiptextChanged();
    void symbolChanged();
    void lastModifiedTimestampChanged();

private:
    TMinimapMarker m_Marker;
};

} // namespace quelm::minimap
