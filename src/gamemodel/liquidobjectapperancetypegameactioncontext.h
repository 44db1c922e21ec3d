#pragma once

#include "gamemodel/objectapperancetypegameactioncontext.h"

#include <cstdint>

namespace quelm::input
{

// An object of a liquid-container type together with the colour of the liquid it holds.
class TLiquidObjectApperanceTypeGameActionContext : public TObjectApperanceTypeGameActionContext
{
public:
    TLiquidObjectApperanceTypeGameActionContext(std::uint16_t AppearanceTypeID, std::uint8_t LiquidType)
        : TObjectApperanceTypeGameActionContext(AppearanceTypeID), m_LiquidType(LiquidType)
    {
    }

    std::int32_t getSubKind() const override { return liquidSubKind; }
    virtual std::uint8_t getLiquidType() const { return m_LiquidType; }

private:
    std::uint8_t m_LiquidType;
};

} // namespace quelm::input
