/*
 * Wraps another sprite info as its highlighted form, refusing a null inner info so every later
 * call may dereference it.
 */
#include "renderer/worldmaphighlightspriteinfo.h"

#include <stdexcept>

namespace quelm::appearances
{

TWorldmapHighlightSpriteInfo::TWorldmapHighlightSpriteInfo(TSpriteInfoPointer pInner)
    : m_pInner(std::move(pInner))
{
    if (!m_pInner)
    {
        throw std::invalid_argument("a highlight needs the info it highlights");
    }
}

bool TWorldmapHighlightSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    // Equal when both are highlights of equal inner infos; the kind check makes the cast valid.
    return Other.kind() == KindHighlight &&
           m_pInner->equals(*static_cast<const TWorldmapHighlightSpriteInfo&>(Other).m_pInner);
}

} // namespace quelm::appearances
