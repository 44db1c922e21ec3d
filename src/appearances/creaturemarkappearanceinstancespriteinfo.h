/*
 * A sprite info of kind KindCreatureMark carrying only a list of colours; it reports a fixed 32 by
 * 32 box and size, and equality and hashing go by the colours.
 */
#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QColor>

#include <vector>

namespace quelm::appearances
{

// The frames drawn around a creature, outermost first (kind 3).
class TCreatureMarkAppearanceInstanceSpriteInfo final : public IAppearanceInstanceSpriteInfo
{
public:
    explicit TCreatureMarkAppearanceInstanceSpriteInfo(std::vector<QColor> Colors);

    qint32 kind() const override { return KindCreatureMark; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    QRect boundingBox() const override { return QRect(0, 0, 32, 32); }
    QSize spriteSize() const override { return QSize(32, 32); }
    quint32 hash() const override;

    // Returns a copy of the vector, not a reference to it.
    std::vector<QColor> colors() const { return m_Colors; }

private:
    std::vector<QColor> m_Colors;
};

} // namespace quelm::appearances
