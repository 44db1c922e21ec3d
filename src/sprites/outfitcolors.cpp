/*
 * Builds outfit colours from components or from palette indices. It freezes four of them, with a
 * hash computed once, into the key that masked sprites are compared by. Addons travel with the
 * colours but never reach the key or either equality.
 */
#include "sprites/outfitcolors.h"

#include "shared/colorrules.h"

namespace quelm::appearances
{

TOutfitColors::TOutfitColors()
    : m_Head(0, 0, 0)
    , m_Torso(0, 0, 0)
    , m_Legs(0, 0, 0)
    , m_Detail(0, 0, 0)
{
}

TOutfitColors::TOutfitColors(int HeadRed, int HeadGreen, int HeadBlue, int HeadAlpha, int TorsoRed, int TorsoGreen,
                             int TorsoBlue, int TorsoAlpha, int LegsRed, int LegsGreen, int LegsBlue, int LegsAlpha,
                             int DetailRed, int DetailGreen, int DetailBlue, int DetailAlpha, quint8 Addons)
    : m_Head(HeadRed, HeadGreen, HeadBlue, HeadAlpha)
    , m_Torso(TorsoRed, TorsoGreen, TorsoBlue, TorsoAlpha)
    , m_Legs(LegsRed, LegsGreen, LegsBlue, LegsAlpha)
    , m_Detail(DetailRed, DetailGreen, DetailBlue, DetailAlpha)
    , m_FirstAddon((Addons & 1) != 0)
    , m_SecondAddon((Addons & 2) != 0)
{
}

TOutfitColors TOutfitColors::fromPaletteIndices(quint32 Head, quint32 Torso, quint32 Legs, quint32 Detail, quint8 Addons)
{
    TOutfitColors Colors;
    // Only the low byte selects a palette entry: 0x1FF selects entry 255.
    Colors.m_Head = ::shared::outfitColor(int(Head & 0xFF));
    Colors.m_Torso = ::shared::outfitColor(int(Torso & 0xFF));
    Colors.m_Legs = ::shared::outfitColor(int(Legs & 0xFF));
    Colors.m_Detail = ::shared::outfitColor(int(Detail & 0xFF));
    Colors.m_FirstAddon = (Addons & 1) != 0;
    Colors.m_SecondAddon = (Addons & 2) != 0;
    return Colors;
}

bool TOutfitColors::operator==(const TOutfitColors& Other) const
{
    // Addons are left out, so outfits that differ only in addons compare equal.
    return m_Head == Other.m_Head && m_Torso == Other.m_Torso && m_Legs == Other.m_Legs && m_Detail == Other.m_Detail;
}

TOutfitColorKey::TOutfitColorKey(const TOutfitColors& Colors)
    : m_Head(Colors.m_Head)
    , m_Torso(Colors.m_Torso)
    , m_Legs(Colors.m_Legs)
    , m_Detail(Colors.m_Detail)
    , m_Hash(qint32((m_Detail.rgba() * 13u) ^ (m_Legs.rgba() * 11u) ^ (m_Torso.rgba() * 7u) ^ m_Head.rgba()))
{
}

bool TOutfitColorKey::operator==(const TOutfitColorKey& Other) const
{
    // The stored hash is not compared; equal colours always give the same hash anyway.
    return m_Head == Other.m_Head && m_Torso == Other.m_Torso && m_Legs == Other.m_Legs && m_Detail == Other.m_Detail;
}

} // namespace quelm::appearances
