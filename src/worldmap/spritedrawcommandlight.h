#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"

#include <QRect>
#include <QtGlobal>

namespace quelm::worldmap
{

// One sprite of the published frame, in drawing order. The world-map item reads these on the
// render thread while the GUI thread waits, so they hold only what drawing needs.
struct TSpriteDrawCommandLight
{
    appearances::TSpriteInfoPointer m_pSpriteInfo;
    // The 48-bit order value.
    quint64 m_Order = 0;
    qint32 m_X = 0;
    qint32 m_Y = 0;
    // The floor of the ordering coordinate.
    qint32 m_Z = 0;
    // 1 when a higher floor covers the whole sprite.
    quint8 m_Hidden = 0;
    quint8 m_Highlighted = 0;

    QRect rect() const { return QRect(QPoint(m_X, m_Y), m_pSpriteInfo->spriteSize()); }
};

} // namespace quelm::worldmap
