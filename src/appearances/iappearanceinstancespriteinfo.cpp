/*
 * Shared helpers for sprite infos: a content comparison of two pointers that handles nulls, and
 * the hash-mixing step that the concrete infos fold their fields through.
 */
#include "appearances/iappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

bool IAppearanceInstanceSpriteInfo::equalPointers(const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pA,
                                                  const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pB)
{
    if (!pA || !pB)
    {
        return !pA && !pB;
    }
    return pA->equals(*pB);
}

quint32 IAppearanceInstanceSpriteInfo::hashCombine(quint32 Seed, quint32 Value)
{
    return Seed ^ (Value + 0x9E3779B9u + (Seed << 6) + (Seed >> 2));
}

} // namespace quelm::appearances
