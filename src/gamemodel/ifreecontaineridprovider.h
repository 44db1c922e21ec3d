#pragma once

#include <cstdint>
#include <optional>

namespace quelm::container
{

// Which container id a container opened in a new window gets: the lowest id that no open
// container uses, or none when every id is in use.
class IFreeContainerIdProvider
{
public:
    virtual ~IFreeContainerIdProvider() = default;

    virtual std::optional<std::uint8_t> nextFreeContainerId() const = 0;
};

} // namespace quelm::container
