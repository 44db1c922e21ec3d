/*
 * Builds the four outfit colours and the two addon flags either from raw RGBA bytes or from
 * palette indices; equality compares only the colours.
 */
#include "appearances/outfitcolors.h"

#include "shared/colorrules.h"

namespace quelm::appearances
{

TOutfitColors::TOutfitColors() : m_Head(Qt::black), m_Torso(Qt::black), m_Legs(Qt::black), m_Detail(Qt::black)
{
}

// Components are RGBA quadruples in head, torso, legs, detail order; addon bit 0 sets the first
// addon and bit 1 the second, so Addons 3 sets both.
TOutfitColors::TOutfitColors(const quint8 (&Components)[16], quint8 Addons)
    : m_Head(Components[0], Components[1], Components[2], Components[3]),
      m_Torso(Components[4], Components[5], Components[6], Components[7]),
      m_Legs(Components[8], Components[9], Components[10], Components[11]),
      m_Detail(Components[12], Components[13], Components[14], Components[15]),
      m_FirstAddon((Addons & 1) != 0), m_SecondAddon((Addons & 2) != 0)
{
}

// Only the low byte of each value reaches the palette lookup: 0x1A5 looks up index 0xA5.
TOutfitColors::TOutfitColors(quint32 Head, quint32 Torso, quint32 Legs, quint32 Detail, quint32 Addons)
    : m_Head(::shared::outfitColor(int(Head & 0xFF))), m_Torso(::shared::outfitColor(int(Torso & 0xFF))),
      m_Legs(::shared::outfitColor(int(Legs & 0xFF))), m_Detail(::shared::outfitColor(int(Detail & 0xFF))),
      m_FirstAddon((Addons & 1) != 0), m_SecondAddon((Addons & 2) != 0)
{
}

bool TOutfitColors::operator==(const TOutfitColors& Other) const
{
    return m_Head == Other.m_Head && m_Torso == Other.m_Torso && m_Legs == Other.m_Legs &&
           m_Detail == Other.m_Detail;
}

} // namespace quelm::appearances
