#pragma once

#include "sprites/spritesheettypes.h"

#include <QRect>
#include <QtGlobal>

#include <memory>

namespace quelm::sprites
{

// One sprite of one sheet: its id, its sheet and its rectangle in the sheet (right and bottom inclusive).
class TSpriteFromSpritesheetInfo
{
public:
    TSpriteFromSpritesheetInfo(quint32 SpriteID, const TSpritesheetID& SpritesheetID, const QRect& Rectangle);

    // Stands for a sprite index outside a frame group's sprite list: sprite 0, no sheet, size 0 x 0.
    static const std::shared_ptr<TSpriteFromSpritesheetInfo>& defaultSprite();

    quint32 spriteID() const { return m_SpriteID; }
    const TSpritesheetID& spritesheetID() const { return m_SpritesheetID; }
    qint32 left() const { return m_Left; }
    qint32 top() const { return m_Top; }
    qint32 right() const { return m_Right; }
    qint32 bottom() const { return m_Bottom; }
    qint32 width() const { return m_Width; }
    qint32 height() const { return m_Height; }
    QRect rect() const { return QRect(m_Left, m_Top, m_Width, m_Height); }

private:
    quint32 m_SpriteID;
    TSpritesheetID m_SpritesheetID;
    qint32 m_Left;
    qint32 m_Top;
    qint32 m_Right;
    qint32 m_Bottom;
    qint32 m_Width;
    qint32 m_Height;
};

} // namespace quelm::sprites
