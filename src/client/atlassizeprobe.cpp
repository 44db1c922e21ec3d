#include "client/atlassizeprobe.h"

namespace quelm::client
{

QSize probeAtlasSize(int Width, int Height,
                     const std::function<bool(int Width, int Height)>& CanCreateTexture)
{
    constexpr int MaximumSide = 4096;
    QSize result(Width, Height);
    while (Width <= MaximumSide && Height <= MaximumSide && CanCreateTexture(Width, Height))
    {
        result = QSize(Width, Height);
        if (Width > Height)
        {
            Height *= 2;
        }
        else
        {
            Width *= 2;
        }
    }
    return result;
}

} // namespace quelm::client
