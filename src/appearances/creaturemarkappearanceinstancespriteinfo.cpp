/*
 * Keeps the colours of a creature's marks and compares and hashes by those colours alone, in their
 * order.
 */
#include "appearances/creaturemarkappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TCreatureMarkAppearanceInstanceSpriteInfo::TCreatureMarkAppearanceInstanceSpriteInfo(
    std::vector<QColor> Colors)
    : m_Colors(std::move(Colors))
{
}

bool TCreatureMarkAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    // Any other kind of sprite info is unequal even with matching colours, because the cast fails.
    const auto* pOther = dynamic_cast<const TCreatureMarkAppearanceInstanceSpriteInfo*>(&Other);
    return pOther != nullptr && pOther->m_Colors == m_Colors;
}

quint32 TCreatureMarkAppearanceInstanceSpriteInfo::hash() const
{
    // An empty colour list hashes to 0; QColor::rgb drops alpha, so colours differing only in
    // alpha hash alike while equals still tells them apart.
    quint32 Seed = 0;
    for (const QColor& Color : m_Colors)
    {
        Seed = hashCombine(Seed, quint32(Color.rgb()));
    }
    return Seed;
}

} // namespace quelm::appearances
