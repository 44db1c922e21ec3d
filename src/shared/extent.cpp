#include "shared/extent.h"

#include <sstream>
#include <stdexcept>

namespace shared
{

namespace
{

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

TExtent TExtent::operator+(const TExtent& other) const
{
    return TExtent(wrappingAdd(x, other.x), wrappingAdd(y, other.y), wrappingAdd(z, other.z));
}

int toSingleStepDirection(const TExtent& extent)
{
    // Indexed by (y + 1) * 3 + (x + 1); -1 is the zero extent.
    static constexpr int kDirections[9] = {7, 0, 1, 6, -1, 2, 5, 4, 3};
    if (extent.z == 0 && extent.x >= -1 && extent.x <= 1 && extent.y >= -1 && extent.y <= 1)
    {
        const int direction = kDirections[(extent.y + 1) * 3 + (extent.x + 1)];
        if (direction >= 0)
        {
            return direction;
        }
    }
    std::ostringstream message;
    message << extent << " cannot be mapped to a single step!";
    throw std::invalid_argument(message.str());
}

} // namespace shared
