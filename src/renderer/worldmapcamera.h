#pragma once

#include "gamemodel/worldmapsubfieldcoordinate.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>

namespace quelm::renderer
{

// The map's pixel offset and zoom, and the matrices made of them.
class TWorldMapCamera : public QObject
{
    Q_OBJECT

public:
    TWorldMapCamera() = default;

    const QMatrix4x4& viewMatrix() const { return m_ViewMatrix; }
    const QMatrix4x4& scaledMatrix() const { return m_ScaledMatrix; }
    float x() const { return m_X; }
    float y() const { return m_Y; }
    float scaleFactor() const { return m_ScaleFactor; }

    // Both update the matrices; a new scale factor is announced.
    void setPosition(float X, float Y);
    void setScaleFactor(float ScaleFactor);

    // view = translate(-x, -y); scaled = scale(s) x translate(-x, -y).
    void updateMatrices();
    // Map pixels to view pixels and back through the scaled matrix.
    QPointF mapToView(const QPointF& MapPoint) const;
    QPointF mapFromView(const QPointF& ViewPoint) const;

signals:
    void scaleFactorChanged();

private:
    QMatrix4x4 m_ViewMatrix;
    QMatrix4x4 m_ScaledMatrix;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_ScaleFactor = 1.0f;
};

// The map pixel of the camera's frame back on its floor: (px - 32 z, py - 32 z, z), the inverse
// of the shift that draws deeper floors further right and down.
worldmap::TWorldMapSubfieldCoordinate subfieldCoordinateFromPixel(const QPoint& MapPixel, qint32 Floor);

} // namespace quelm::renderer
