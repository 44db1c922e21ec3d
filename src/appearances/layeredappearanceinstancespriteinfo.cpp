/*
 * Holds a stack of layer infos and compares and hashes them layer by layer, so two stacks match
 * only with the same count and pairwise equal layers in the same order.
 */
#include "appearances/layeredappearanceinstancespriteinfo.h"

namespace quelm::appearances
{

TLayeredAppearanceInstanceSpriteInfo::TLayeredAppearanceInstanceSpriteInfo(
    std::vector<TSpriteInfoPointer> Layers, const QRect& BoundingBox)
    : m_Layers(std::move(Layers)), m_BoundingBox(BoundingBox)
{
}

bool TLayeredAppearanceInstanceSpriteInfo::equals(const IAppearanceInstanceSpriteInfo& Other) const
{
    const auto* pLayered = dynamic_cast<const TLayeredAppearanceInstanceSpriteInfo*>(&Other);
    if (pLayered == nullptr)
    {
        return false;
    }
    const auto& Layered = *pLayered;
    // Different counts never match, which also keeps the loop below within the range of the other
    // stack's layers.
    if (Layered.m_Layers.size() != m_Layers.size())
    {
        return false;
    }
    for (std::size_t Index = 0; Index < m_Layers.size(); ++Index)
    {
        if (!equalPointers(m_Layers[Index], Layered.m_Layers[Index]))
        {
            return false;
        }
    }
    return true;
}

QSize TLayeredAppearanceInstanceSpriteInfo::spriteSize() const
{
    return m_Layers.empty() || !m_Layers.front() ? QSize() : m_Layers.front()->spriteSize();
}

quint32 TLayeredAppearanceInstanceSpriteInfo::hash() const
{
    quint32 Seed = 0;
    for (const auto& pLayer : m_Layers)
    {
        // A null layer adds 0 but still takes its place in the mixing order.
        Seed = hashCombine(Seed, pLayer ? pLayer->hash() : 0u);
    }
    return Seed;
}

} // namespace quelm::appearances
