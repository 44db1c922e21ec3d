/*
 * Compares creature-mark infos by their colour lists, in order, and hashes the same lists so that
 * equal marks hash alike.
 */
#include "sprites/creaturemarkappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TCreatureMarkAppearanceInstanceSpriteInfo::TCreatureMarkAppearanceInstanceSpriteInfo(std::vector<QColor> Colors)
    : m_Colors(std::move(Colors))
{
}

bool TCreatureMarkAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    // kind() is checked first, which makes the static_cast valid.
    return Other.kind() == KindCreatureMark
           && static_cast<const TCreatureMarkAppearanceInstanceSpriteInfo&>(Other).m_Colors == m_Colors;
}

quint32 TCreatureMarkAppearanceInstanceSpriteInfo::hash() const
{
    quint32 Seed = 0;
    for (const QColor& Color : m_Colors)
    {
        // Only rgb(), without alpha, enters the hash; an empty list hashes to 0.
        Seed = hashCombine(Seed, Color.rgb());
    }
    return Seed;
}

} // namespace quelm::appearances
