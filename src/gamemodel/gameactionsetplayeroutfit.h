/*
 * Carries a full player outfit under the fixed code GameActionSetPlayerOutfit: an outfit type,
 * four colour bytes for head, torso, legs and detail, an addons byte and a mount id. Each value is
 * copied at construction and returned unchanged by its getter; the class checks no range.
 */
#pragma once

#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionSetPlayerOutfit : public IGameAction
{
public:
    TGameActionSetPlayerOutfit(std::uint16_t OutfitType, std::uint8_t HeadColor, std::uint8_t TorsoColor,
                               std::uint8_t LegsColor, std::uint8_t DetailColor, std::uint8_t Addons,
                               std::int32_t MountID)
        : m_OutfitType(OutfitType), m_HeadColor(HeadColor), m_TorsoColor(TorsoColor), m_LegsColor(LegsColor),
          m_DetailColor(DetailColor), m_Addons(Addons), m_MountID(MountID)
    {
    }

    std::int32_t getType() const override { return GameActionSetPlayerOutfit; }

    std::uint16_t getOutfitType() const { return m_OutfitType; }
    std::uint8_t getHeadColor() const { return m_HeadColor; }
    std::uint8_t getTorsoColor() const { return m_TorsoColor; }
    std::uint8_t getLegsColor() const { return m_LegsColor; }
    std::uint8_t getDetailColor() const { return m_DetailColor; }
    std::uint8_t getAddons() const { return m_Addons; }
    std::int32_t getMountID() const { return m_MountID; }

private:
    std::uint16_t m_OutfitType;
    std::uint8_t m_HeadColor;
    std::uint8_t m_TorsoColor;
    std::uint8_t m_LegsColor;
    std::uint8_t m_DetailColor;
    std::uint8_t m_Addons;
    // Signed 32-bit, unlike the unsigned outfit fields, so a negative id can be stored; it is kept
    // exactly as given.
    std::int32_t m_MountID;
};

} // namespace quelm::input
