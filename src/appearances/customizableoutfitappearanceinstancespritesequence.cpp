/*
 * Builds a customizable outfit's sprite list for one pattern. Each phase pairs the layer 0 sprite
 * with its layer 1 colour mask under a key made from the outfit colours, using the bounding box of
 * the pattern column. Addons from pattern rows 1 and 2 become further masked layers, and a phase
 * with more than one layer is wrapped in a layered sprite info. setOutfitColors only stores the
 * colours; they take effect at the next updateSpriteInfos.
 */
#include "appearances/customizableoutfitappearanceinstancespritesequence.h"

#include "appearances/layeredappearanceinstancespriteinfo.h"
#include "appearances/maskedappearanceinstancespriteinfo.h"
#include "appearances/outfitcolorkey.h"

namespace quelm::appearances
{

void TCustomizableOutfitAppearanceInstanceSpriteSequence::updateSpriteInfos(quint32 X, quint32 Y, quint32 Z,
                                                                            qint64 Time)
{
    // Both the shared and the own list are cleared, so only the list built below remains.
    m_pSharedSpriteInfos = nullptr;
    m_SpriteInfos.clear();
    const auto Base = m_pSpritesInfo->spritesOfPattern(X, Y, Z, 0);
    const auto Mask = m_pSpritesInfo->spritesOfPattern(X, Y, Z, 1);
    const QRect Box = m_pSpritesInfo->boundingBoxOfPattern(X);
    const TOutfitColorKey Key(m_Colors);
    const quint32 Height = m_pSpritesInfo->patternHeight();
    for (std::size_t Phase = 0; Phase < Base.size(); ++Phase)
    {
        std::vector<TSpriteInfoPointer> Layers;
        Layers.push_back(
            std::make_shared<TMaskedAppearanceInstanceSpriteInfo>(Base[Phase], Mask[Phase], Key, Box));
        // The addons are the pattern rows 1 and 2 of the same column and depth.
        const auto addAddon = [&](quint32 Row)
        {
            Layers.push_back(std::make_shared<TMaskedAppearanceInstanceSpriteInfo>(
                m_pSpritesInfo->spriteOfPattern(X, Row, Z, 0, quint32(Phase)),
                m_pSpritesInfo->spriteOfPattern(X, Row, Z, 1, quint32(Phase)), Key, Box));
        };
        // An addon needs both its flag and enough pattern rows; for example, with a height of 2
        // the first addon can show but never the second.
        if (m_Colors.m_FirstAddon && Height > 1)
        {
            addAddon(1);
        }
        if (m_Colors.m_SecondAddon && Height > 2)
        {
            addAddon(2);
        }
        if (Layers.size() >= 2)
        {
            m_SpriteInfos.push_back(std::make_shared<TLayeredAppearanceInstanceSpriteInfo>(Layers, Box));
        }
        else
        {
            m_SpriteInfos.push_back(Layers.front());
        }
    }
    // The animator is updated only after the new list is complete.
    updateAnimator(Time);
}

void TCustomizableOutfitAppearanceInstanceSpriteSequence::setOutfitColors(const TOutfitColors& Colors)
{
    m_Colors = Colors;
}

} // namespace quelm::appearances
