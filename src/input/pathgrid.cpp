#include "input/pathgrid.h"

#include "shared/myexception.h"

namespace quelm::input
{

TPathGrid::TPathGrid(int XMin, int YMin, int Width, int Height)
    : m_XMin(XMin), m_YMin(YMin), m_Width(Width), m_Height(Height),
      m_Nodes(static_cast<size_t>(Width) * static_cast<size_t>(Height))
{
    for (int Row = 0; Row < Height; ++Row)
    {
        for (int Column = 0; Column < Width; ++Column)
        {
            TPathNode& Node = m_Nodes[static_cast<size_t>(Column + Row * Width)];
            Node.x = XMin + Column;
            Node.y = YMin + Row;
        }
    }
}

TPathNode& TPathGrid::node(int X, int Y)
{
    const int Column = X - m_XMin;
    const int Row = Y - m_YMin;
    if (Column < 0 || Column >= m_Width || Row < 0 || Row >= m_Height)
    {
        const QString Text =
            QStringLiteral("index out of range (original x: %1, original y: %2, x: %3, y: %4, "
                           "xmin: %5, ymin: %6, dx: %7, dy: %8)")
                .arg(X)
                .arg(Y)
                .arg(Column)
                .arg(Row)
                .arg(m_XMin)
                .arg(m_YMin)
                .arg(m_Width)
                .arg(m_Height);
        throw ::shared::TMyException(QStringLiteral("Container"), 133, Text);
    }
    return m_Nodes[static_cast<size_t>(Column + Row * m_Width)];
}

} // namespace quelm::input
