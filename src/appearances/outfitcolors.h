#pragma once

#include <QColor>
#include <QtGlobal>

namespace quelm::appearances
{

// The four colours of a customizable outfit and its two addons.
class TOutfitColors
{
public:
    // Four opaque black colours, no addons.
    TOutfitColors();
    // Sixteen colour components (head, torso, legs, detail; red, green, blue, alpha each) and the
    // addon bits (bit 0 the first addon, bit 1 the second).
    TOutfitColors(const quint8 (&Components)[16], quint8 Addons);
    // Outfit colour indices (their low byte) and the addon bits.
    TOutfitColors(quint32 Head, quint32 Torso, quint32 Legs, quint32 Detail, quint32 Addons);

    // Compares the four colours.
    bool operator==(const TOutfitColors& Other) const;
    bool operator!=(const TOutfitColors& Other) const { return !(*this == Other); }

    QColor m_Head;
    QColor m_Torso;
    QColor m_Legs;
    QColor m_Detail;
    bool m_FirstAddon = false;
    bool m_SecondAddon = false;
};

} // namespace quelm::appearances
