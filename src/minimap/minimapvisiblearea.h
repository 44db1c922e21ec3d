#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtGui/QMatrix4x4>

#include <memory>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::minimap
{

class TMinimapTile;

// Which fields the minimap panel shows and where: the top-left field and floor, the number of
// fields across and down for the panel's pixel size at one of four zoom levels (half a pixel to
// four pixels per field), and the transform from field coordinates to item pixels.
class TMinimapVisibleArea : public QObject
{
    Q_OBJECT

public:
    static constexpr float LowestZoomExponent = -1.0f;
    static constexpr float HighestZoomExponent = 2.0f;
    // Markers this many fields outside the area still show, so that a symbol cut by the edge
    // does not vanish.
    static constexpr int MarkerMarginFields = 5;

    // The zoom exponent comes from the game-window options when they are given.
    explicit TMinimapVisibleArea(std::shared_ptr<config::TClientOptions> pOptions);
    ~TMinimapVisibleArea() override;

    virtual worldmap::TWorldMapCoordinate origin() const;
    virtual worldmap::TWorldMapExtent extent() const;
    virtual void centreOn(const worldmap::TWorldMapCoordinate& Coordinate);
    virtual void setSizeInPixels(int Width, int Height);
    virtual bool intersectsTile(const TMinimapTile& Tile) const;
    // On the shown floor and within the area widened by MarkerMarginFields on every side.
    virtual bool containsWithMargin(const worldmap::TWorldMapCoordinate& Coordinate) const;
    virtual void scrollX(int DeltaX);
    virtual void scrollY(int DeltaY);
    virtual void changeFloor(int DeltaZ);
    virtual QMatrix4x4 transform() const;
    virtual void zoomIn();
    virtual void zoomOut();
    virtual float scale() const;
    virtual worldmap::TWorldMapCoordinate pixelToCoordinate(int PixelX, int PixelY) const;
    // The item pixel of the centre of the field.
    virtual QPoint coordinateToPixel(int X, int Y) const;

private:
    void setZoomExponent(float Exponent);
    void recomputeExtent();
    void updateTransform();

    std::shared_ptr<config::TClientOptions> m_pOptions;
    worldmap::TWorldMapCoordinate m_Origin{0, 0, 0};
    worldmap::TWorldMapExtent m_Extent{1, 1, 1};
    float m_ZoomExponent = 0.0f;
    int m_PixelWidth = 1;
    int m_PixelHeight = 1;
    QMatrix4x4 m_Transform;
};

} // namespace quelm::minimap
