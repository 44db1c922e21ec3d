/*
 * Describes a creature mark as a list of colours at a fixed 32×32 size, comparable and hashable by
 * those colours through the base interface.
 */
#pragma once

#include "sprites/iappearanceinstancespriteinfo.h"

#include <QColor>

#include <vector>

namespace quelm::appearances
{

// Nested frames around a creature, the first colour outermost.
class TCreatureMarkAppearanceInstanceSpriteInfo : public IAppearanceInstanceSpriteInfo
{
public:
    explicit TCreatureMarkAppearanceInstanceSpriteInfo(std::vector<QColor> Colors);

    qint32 kind() const override { return KindCreatureMark; }
    bool equals(const IAppearanceInstanceSpriteInfo& Other) const override;
    // The box always starts at the origin and matches spriteSize.
    QRect boundingBox() const override { return QRect(QPoint(0, 0), spriteSize()); }
    QSize spriteSize() const override { return QSize(32, 32); }
    quint32 hash() const override;
    // Returns a copy, so callers cannot change the stored colours.
    std::vector<QColor> payload() const { return m_Colors; }

private:
    std::vector<QColor> m_Colors;
};

} // namespace quelm::appearances
