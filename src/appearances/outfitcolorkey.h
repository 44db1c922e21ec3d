#pragma once

#include "appearances/outfitcolors.h"

#include <QColor>
#include <QtGlobal>

namespace quelm::appearances
{

// The four colours of an outfit with the hash that the masked sprite info keeps.
class TOutfitColorKey
{
public:
    TOutfitColorKey() = default;
    explicit TOutfitColorKey(const TOutfitColors& Colors);

    bool operator==(const TOutfitColorKey& Other) const;

    QColor m_Head;
    QColor m_Torso;
    QColor m_Legs;
    QColor m_Detail;
    // rgba(detail) * 13 XOR rgba(legs) * 11 XOR rgba(torso) * 7 XOR rgba(head), 32-bit wrap-around.
    qint32 m_Hash = 0;
};

} // namespace quelm::appearances
