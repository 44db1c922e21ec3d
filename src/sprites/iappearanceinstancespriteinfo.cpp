/*
 * Provides the shared helpers of the sprite info interface: equality of pointers that allows for
 * null, and the hash mixing that the concrete infos use.
 */
#include "sprites/iappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

bool IAppearanceInstanceSpriteInfo::equalPointers(const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pLeft,
                                                  const std::shared_ptr<IAppearanceInstanceSpriteInfo>& pRight)
{
    if (!pLeft || !pRight)
    {
        // One empty and one set pointer are never equal.
        return !pLeft && !pRight;
    }
    return pLeft->equals(*pRight);
}

quint32 IAppearanceInstanceSpriteInfo::hashCombine(quint32 Seed, quint32 Value)
{
    return Seed ^ (Value + 0x9E3779B9u + (Seed << 6) + (Seed >> 2));
}

} // namespace quelm::appearances
