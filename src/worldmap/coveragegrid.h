#pragma once

#include <QtGlobal>

#include <vector>

namespace quelm::worldmap
{

// For every field-sized cell of the frame, the highest floor (smallest number) whose opaque
// ground covers it. Cells are addressed by map pixels and wrap around the grid, which is two
// cells wider and higher than the render volume, so every position of the frame has a cell.
class TCoverageGrid
{
public:
    static constexpr qint32 Uncovered = 15;

    TCoverageGrid(qint32 VolumeWidth, qint32 VolumeHeight);

    qint32 columns() const { return m_Columns; }
    qint32 rows() const { return m_Rows; }
    // The cell i columns and j rows from the cell of the pixel position.
    qint32 floorAt(qint32 PixelX, qint32 PixelY, qint32 I, qint32 J) const;
    // Lowers every cell of the rectangle (whole fields from the pixel position) to the floor.
    void cover(qint32 PixelX, qint32 PixelY, qint32 Width, qint32 Height, qint32 Floor);

private:
    std::size_t cellIndex(qint32 PixelX, qint32 PixelY, qint32 I, qint32 J) const;

    qint32 m_Columns;
    qint32 m_Rows;
    std::vector<qint32> m_Cells;
};

} // namespace quelm::worldmap
