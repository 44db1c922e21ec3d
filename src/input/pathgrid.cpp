/*
 * Keeps a row-by-row block of path nodes for a rectangle of signed coordinates. The constructor
 * first checks that every coordinate fits the nodes' 16-bit x and y, and reset later refills all
 * nodes with fresh values and their own coordinates without allocating.
 */
#include "input/pathgrid.h"

#include "shared/myexception.h"

#include <limits>
#include <stdexcept>

namespace quelm::input
{

TPathGrid::TPathGrid(int XMin, int YMin, int Width, int Height)
    : m_XMin(XMin), m_YMin(YMin), m_Width(Width), m_Height(Height)
{
    constexpr int Smallest = std::numeric_limits<std::int16_t>::min();
    constexpr int Largest = std::numeric_limits<std::int16_t>::max();
    // The last column is XMin + Width - 1: with XMin -5 and Width 11 it is 5, which must not pass
    // the int16 maximum. A width or height of 0 passes and gives an empty grid.
    if (Width < 0 || Height < 0 || XMin < Smallest || YMin < Smallest || XMin + Width - 1 > Largest ||
        YMin + Height - 1 > Largest)
    {
        throw std::invalid_argument("TPathGrid: the rectangle does not fit the nodes' 16-bit offsets");
    }
    // Sized once here; reset only rewrites the nodes and never changes the size.
    m_Nodes.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
    reset();
}

void TPathGrid::reset()
{
    TPathNode* pNode = m_Nodes.data();
    for (int Row = 0; Row < m_Height; ++Row)
    {
        for (int Column = 0; Column < m_Width; ++Column, ++pNode)
        {
            *pNode = TPathNode();
            // The node in row r and column c gets x = XMin + c and y = YMin + r, so a search can
            // read a node's coordinates without knowing its index.
            pNode->x = static_cast<std::int16_t>(m_XMin + Column);
            pNode->y = static_cast<std::int16_t>(m_YMin + Row);
        }
    }
}

void TPathGrid::throwOutOfRange(int X, int Y) const
{
    const QString Text = QStringLiteral("index out of range (original x: %1, original y: %2, x: %3, y: %4, "
                                        "xmin: %5, ymin: %6, dx: %7, dy: %8)")
                             .arg(X)
                             .arg(Y)
                             .arg(X - m_XMin)
                             .arg(Y - m_YMin)
                             .arg(m_XMin)
                             .arg(m_YMin)
                             .arg(m_Width)
                             .arg(m_Height);
    throw ::shared::TMyException(QStringLiteral("Container"), 133, Text);
}

} // namespace quelm::input
