#pragma once

#include <cstdint>
#include <optional>

namespace quelm::config
{

// What the import of the previous client's hotkeys needs to know about an object type. The
// appearance data provides it; this folder cannot depend on the appearance code.
class IObjectTypeFlagsProvider
{
public:
    struct TObjectTypeFlags
    {
        // The object is used with a target.
        bool multiuse = false;
        // A liquid container or a liquid pool.
        bool isLiquid = false;
    };

    virtual ~IObjectTypeFlagsProvider() = default;

    // Nothing for an object type id that the appearance data does not know.
    virtual std::optional<TObjectTypeFlags> objectTypeFlags(uint16_t ObjectTypeId) const = 0;
};

} // namespace quelm::config
