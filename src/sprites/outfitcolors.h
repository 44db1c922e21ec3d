#pragma once

#include <QColor>
#include <QtGlobal>

namespace quelm::appearances
{

// The four colours of a customizable outfit (head, torso, legs, detail) and its two addons.
class TOutfitColors
{
public:
    // Four opaque black colours, no addons.
    TOutfitColors();
    // Sixteen components (RGBA of head, torso, legs, detail); addon bit 0 the first, bit 1 the second.
    TOutfitColors(int HeadRed, int HeadGreen, int HeadBlue, int HeadAlpha, int TorsoRed, int TorsoGreen, int TorsoBlue,
                  int TorsoAlpha, int LegsRed, int LegsGreen, int LegsBlue, int LegsAlpha, int DetailRed, int DetailGreen,
                  int DetailBlue, int DetailAlpha, quint8 Addons);
    // Outfit palette indices (only their low byte counts) as the server sends them.
    static TOutfitColors fromPaletteIndices(quint32 Head, quint32 Torso, quint32 Legs, quint32 Detail, quint8 Addons);

    // Compares the four colours only.
    bool operator==(const TOutfitColors& Other) const;
    bool operator!=(const TOutfitColors& Other) const { return !(*this == Other); }

    QColor m_Head;
    QColor m_Torso;
    QColor m_Legs;
    QColor m_Detail;
    bool m_FirstAddon = false;
    bool m_SecondAddon = false;
};

// The colours of a masked sprite with a hash made once:
// rgba(detail) * 13 ^ rgba(legs) * 11 ^ rgba(torso) * 7 ^ rgba(head).
class TOutfitColorKey
{
public:
    TOutfitColorKey() = default;
    explicit TOutfitColorKey(const TOutfitColors& Colors);

    bool operator==(const TOutfitColorKey& Other) const;
    bool operator!=(const TOutfitColorKey& Other) const { return !(*this == Other); }

    const QColor& head() const { return m_Head; }
    const QColor& torso() const { return m_Torso; }
    const QColor& legs() const { return m_Legs; }
    const QColor& detail() const { return m_Detail; }
    qint32 hash() const { return m_Hash; }

private:
    QColor m_Head = QColor(0, 0, 0);
    QColor m_Torso = QColor(0, 0, 0);
    QColor m_Legs = QColor(0, 0, 0);
    QColor m_Detail = QColor(0, 0, 0);
    qint32 m_Hash = 0;
};

} // namespace quelm::appearances
