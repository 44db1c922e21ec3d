/*
 * An action context naming an object by its appearance type, with a sub-kind that subclasses
 * override to mark extra data such as a liquid.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

#include <cstdint>

namespace quelm::input
{

// Which kind of object an action concerns, by its appearance type.
class TObjectApperanceTypeGameActionContext : public IGameActionContext
{
public:
    static constexpr std::int32_t plainSubKind = 0;
    static constexpr std::int32_t liquidSubKind = 1;

    explicit TObjectApperanceTypeGameActionContext(std::uint16_t AppearanceTypeID)
        : m_AppearanceTypeID(AppearanceTypeID)
    {
    }

    std::int32_t getType() const override { return GameActionContextObjectAppearanceType; }
    virtual std::uint16_t getAppearanceTypeID() const { return m_AppearanceTypeID; }
    virtual std::int32_t getSubKind() const { return plainSubKind; }

    // Goes through the virtual getSubKind, so a liquid subclass answers true even when called
    // through this base type.
    bool isLiquid() const { return getSubKind() == liquidSubKind; }

private:
    std::uint16_t m_AppearanceTypeID;
};

} // namespace quelm::input
