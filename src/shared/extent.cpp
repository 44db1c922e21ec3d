/*
 * Adds extents component-wise through wrappingAdd and maps a one-field step on one floor to its
 * direction number.
 */
#include "shared/extent.h"
#include "shared/wrappingarithmetic.h"

#include <sstream>
#include <stdexcept>

namespace shared
{

TExtent TExtent::operator+(const TExtent& Other) const
{
    return TExtent(wrappingAdd(x, Other.x), wrappingAdd(y, Other.y), wrappingAdd(z, Other.z));
}

int toSingleStepDirection(const TExtent& Extent)
{
    // Indexed by (y + 1) * 3 + (x + 1); -1 is the zero extent.
    static constexpr int kDirections[9] = {7, 0, 1, 6, -1, 2, 5, 4, 3};
    if (Extent.z == 0 && Extent.x >= -1 && Extent.x <= 1 && Extent.y >= -1 && Extent.y <= 1)
    {
        // Example: x=1, y=-1 gives index 0*3+2=2, direction 1 (north-east); x=0, y=-1 gives index
        // 1, direction 0 (north); x=0, y=0 hits the -1 entry and throws.
        const int direction = kDirections[(Extent.y + 1) * 3 + (Extent.x + 1)];
        if (direction >= 0)
        {
            return direction;
        }
    }
    std::ostringstream message;
    message << Extent << " cannot be mapped to a single step!";
    throw std::invalid_argument(message.str());
}

} // namespace shared
