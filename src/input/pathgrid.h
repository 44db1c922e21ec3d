#pragma once

#include "input/pathnode.h"

#include <vector>

namespace quelm::input
{

// A rectangle of search nodes addressed by signed coordinates, stored row by row.
class TPathGrid
{
public:
    TPathGrid(int XMin, int YMin, int Width, int Height);

    // Throws shared::TMyException for a coordinate outside the rectangle.
    TPathNode& node(int X, int Y);

private:
    int m_XMin;
    int m_YMin;
    int m_Width;
    int m_Height;
    std::vector<TPathNode> m_Nodes;
};

} // namespace quelm::input
