#pragma once

#include <cstdint>

namespace quelm::container
{

// Which container id a container opened in a new window gets: the lowest id that no open
// container uses.
class IFreeContainerIdProvider
{
public:
    virtual ~IFreeContainerIdProvider() = default;

    virtual std::uint8_t nextFreeContainerId() const = 0;
};

} // namespace quelm::container
