#pragma once

#include "input/pathnode.h"

#include <cstddef>
#include <vector>

namespace quelm::input
{

// A rectangle of search nodes addressed by signed coordinates, stored row by row.
class TPathGrid
{
public:
    TPathGrid(int XMin, int YMin, int Width, int Height);

    // Every node as new: unreached, blocked, without cost, successor or place in an open list.
    void reset();

    // Throws shared::TMyException for a coordinate outside the rectangle.
    TPathNode& node(int X, int Y)
    {
        const int Column = X - m_XMin;
        const int Row = Y - m_YMin;
        if (Column < 0 || Column >= m_Width || Row < 0 || Row >= m_Height)
        {
            throwOutOfRange(X, Y);
        }
        return m_Nodes[static_cast<std::size_t>(Column + Row * m_Width)];
    }

private:
    [[noreturn]] void throwOutOfRange(int X, int Y) const;

    int m_XMin;
    int m_YMin;
    int m_Width;
    int m_Height;
    std::vector<TPathNode> m_Nodes;
};

} // namespace quelm::input
