/*
 * Keeps one floor number per field-sized cell in a flat row-major vector. cover lowers cells by
 * taking the minimum, floorAt reads them, and both reach a cell through the same wrapped index.
 */
#include "worldmap/coveragegrid.h"
#include "worldmap/worldmapgeometry.h"

#include <algorithm>

namespace quelm::worldmap
{

namespace
{

// A modulo that stays in 0..Divisor - 1 for negative pixel positions.
qint64 positiveModulo(qint64 Value, qint64 Divisor)
{
    const qint64 Rest = Value % Divisor;
    // For example, -3 modulo 20 gives 17.
    return Rest < 0 ? Rest + Divisor : Rest;
}

} // namespace

// Negative volume sizes count as zero, so the grid has at least 2 by 2 cells, all starting at
// Uncovered.
TCoverageGrid::TCoverageGrid(qint32 VolumeWidth, qint32 VolumeHeight)
    : m_Columns(std::max(VolumeWidth, 0) + 2), m_Rows(std::max(VolumeHeight, 0) + 2),
      m_Cells(std::size_t(m_Columns) * std::size_t(m_Rows), Uncovered)
{
}

std::size_t TCoverageGrid::cellIndex(qint32 PixelX, qint32 PixelY, qint32 I, qint32 J) const
{
    const qint64 Column = positiveModulo(floorDivide(PixelX, 32) + I, m_Columns);
    const qint64 Row = positiveModulo(floorDivide(PixelY, 32) + J, m_Rows);
    return std::size_t(Row * m_Columns + Column);
}

qint32 TCoverageGrid::floorAt(qint32 PixelX, qint32 PixelY, qint32 I, qint32 J) const
{
    return m_Cells[cellIndex(PixelX, PixelY, I, J)];
}

void TCoverageGrid::cover(qint32 PixelX, qint32 PixelY, qint32 Width, qint32 Height, qint32 Floor)
{
    // Only whole fields are covered: a width of 48 pixels covers one column.
    for (qint32 J = 0; J < Height / 32; ++J)
    {
        for (qint32 I = 0; I < Width / 32; ++I)
        {
            qint32& Cell = m_Cells[cellIndex(PixelX, PixelY, I, J)];
            Cell = std::min(Cell, Floor);
        }
    }
}

} // namespace quelm::worldmap
