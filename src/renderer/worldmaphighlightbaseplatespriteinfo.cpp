/*
 * Builds base-plate infos that keep three bits of the frame, so frames 3 and 11 are equal, and
 * compares them by kind then frame.
 */
#include "renderer/worldmaphighlightbaseplatespriteinfo.h"

namespace quelm::appearances
{

TWorldmapHighlightBaseplateSpriteInfo::TWorldmapHighlightBaseplateSpriteInfo(quint32 FrameIndex)
    : m_FrameIndex(quint8(FrameIndex & 7))
{
}

bool TWorldmapHighlightBaseplateSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    // The kind check makes the cast valid.
    return Other.kind() == KindHighlightBaseplate &&
           static_cast<const TWorldmapHighlightBaseplateSpriteInfo&>(Other).m_FrameIndex == m_FrameIndex;
}

} // namespace quelm::appearances
