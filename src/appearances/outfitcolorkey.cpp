/*
 * Copies an outfit's four colours and computes the hash once; equality compares only the colours,
 * so equal keys always share a hash. Addon flags are not kept.
 */
#include "appearances/outfitcolorkey.h"

namespace quelm::appearances
{

TOutfitColorKey::TOutfitColorKey(const TOutfitColors& Colors)
    : m_Head(Colors.m_Head), m_Torso(Colors.m_Torso), m_Legs(Colors.m_Legs), m_Detail(Colors.m_Detail),
      m_Hash(qint32((quint32(Colors.m_Detail.rgba()) * 13u) ^ (quint32(Colors.m_Legs.rgba()) * 11u) ^
                    (quint32(Colors.m_Torso.rgba()) * 7u) ^ quint32(Colors.m_Head.rgba())))
{
}

bool TOutfitColorKey::operator==(const TOutfitColorKey& Other) const
{
    return m_Head == Other.m_Head && m_Torso == Other.m_Torso && m_Legs == Other.m_Legs &&
           m_Detail == Other.m_Detail;
}

} // namespace quelm::appearances
