#pragma once

#include "gamemodel/worldmapcuboid.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "renderer/iworldmapviewport.h"

#include <QObject>

namespace quelm::worldmap
{

// The fields the map view shows around a pixel centre: 15 x 11 visible fields with borders
// (1 left and top, 2 right and bottom by default). The origin's x and y are given in the frame of
// the centre's floor, not projected like a storage volume; z is the first floor shown. On the
// surface the view holds floors 0 to 7, underground at most two floors above and below the
// centre, never a surface floor.
class TWorldMapViewport : public QObject, public renderer::IWorldMapViewport
{
    Q_OBJECT

public:
    static constexpr qint32 VisibleWidth = 15;
    static constexpr qint32 VisibleHeight = 11;

    TWorldMapViewport();
    ~TWorldMapViewport() override;

    virtual void setCentre(const TWorldMapSubfieldCoordinate& Centre);
    virtual void setCentreField(const TWorldMapCoordinate& Field);
    // The extent follows at once (with a signal when it changed); the origin at the next setCentre.
    virtual void setViewSizeInPixels(quint32 Width, quint32 Height);
    TWorldMapCuboid volume() const override;
    // The 15 x 11 visible fields of the centre floor, whatever the borders and view size.
    virtual TWorldMapCuboid visibleArea() const;
    virtual TWorldMapSubfieldCoordinate subfieldOrigin() const;
    virtual TWorldMapSubfieldCoordinate centre() const;
    TWorldMapCoordinate centreField() const override;
    virtual qint32 centreFloor() const;
    virtual TWorldMapSubfieldCoordinate topLeftPixel() const;
    // Both recompute the extent (8 floors) and the origin at once, without a signal.
    virtual void setHorizontalBorders(qint32 Left, qint32 Right);
    virtual void setVerticalBorders(qint32 Top, qint32 Bottom);

    TWorldMapCuboid visibleVolume() const override;

signals:
    void worldMapVolumeChanged();

private:
    void recomputeForBorders();

    qint32 m_LeftBorder = 1;
    qint32 m_RightBorder = 2;
    qint32 m_TopBorder = 1;
    qint32 m_BottomBorder = 2;
    TWorldMapCoordinate m_Origin{0, 0, 0};
    TWorldMapExtent m_Extent{18, 14, 8};
    TWorldMapSubfieldCoordinate m_Centre;
};

} // namespace quelm::worldmap
