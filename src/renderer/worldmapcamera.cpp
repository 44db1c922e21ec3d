/*
 * Holds the camera's map offset and zoom and rebuilds both matrices after each setter, so
 * mapToView and mapFromView use the latest values; a free helper undoes the per-floor pixel shift.
 */
#include "renderer/worldmapcamera.h"

namespace quelm::renderer
{

void TWorldMapCamera::setPosition(float X, float Y)
{
    m_X = X;
    m_Y = Y;
    updateMatrices();
}

void TWorldMapCamera::setScaleFactor(float ScaleFactor)
{
    // A zoom of 0 or below cannot be inverted to map view points back onto the map.
    if (!(ScaleFactor > 0.0f) || qFuzzyCompare(ScaleFactor, m_ScaleFactor))
    {
        // Also returns for NaN, since NaN > 0 is false, and for a zoom fuzzily equal to the
        // current one, so no signal fires.
        return;
    }
    m_ScaleFactor = ScaleFactor;
    // Matrices are rebuilt before the signal, so listeners already see the new zoom.
    updateMatrices();
    emit scaleFactorChanged();
}

void TWorldMapCamera::updateMatrices()
{
    m_ViewMatrix.setToIdentity();
    m_ViewMatrix.translate(-m_X, -m_Y);
    m_ScaledMatrix.setToIdentity();
    m_ScaledMatrix.scale(m_ScaleFactor);
    // The translation applies first, then the scale: camera (100, 50) at zoom 2 maps (110, 60) to
    // view (20, 20).
    m_ScaledMatrix.translate(-m_X, -m_Y);
}

QPointF TWorldMapCamera::mapToView(const QPointF& MapPoint) const
{
    return m_ScaledMatrix.map(MapPoint);
}

QPointF TWorldMapCamera::mapFromView(const QPointF& ViewPoint) const
{
    return m_ScaledMatrix.inverted().map(ViewPoint);
}

worldmap::TWorldMapSubfieldCoordinate subfieldCoordinateFromPixel(const QPoint& MapPixel, qint32 Floor)
{
    // Floor 2 turns map pixel (300, 200) into (236, 136, 2).
    return worldmap::TWorldMapSubfieldCoordinate(MapPixel.x() - 32 * Floor, MapPixel.y() - 32 * Floor, Floor);
}

} // namespace quelm::renderer
