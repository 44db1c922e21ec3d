#pragma once
#include "shared/malformedinputexception.h"

#include <cstdint>
#include <limits>

namespace quelm::protocol
{

// A wire value for an enumeration field, refused unless the enumeration has it: the generated
// setters must never see a value outside the set.
template <typename TEnum> TEnum checkedWireEnum(std::uint32_t Value, bool (*pIsValid)(int))
{
    if (Value > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
        !pIsValid(static_cast<int>(Value)))
    {
        throw ::shared::TMalformedInputException("unhandled enum value");
    }
    return static_cast<TEnum>(Value);
}

} // namespace quelm::protocol
