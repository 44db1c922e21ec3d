/*
 * Records one sprite's place in a sheet and derives its width and height from the inclusive edges.
 */
#include "sprites/spritefromspritesheetinfo.h"

namespace quelm::sprites
{

// Right and bottom are inclusive, so left 0 and right 31 give width 32; a null QRect has right -1
// below left 0, giving width 0.
TSpriteFromSpritesheetInfo::TSpriteFromSpritesheetInfo(quint32 SpriteID, const TSpritesheetID& SpritesheetID,
                                                       const QRect& Rectangle)
    : m_SpriteID(SpriteID), m_SpritesheetID(SpritesheetID), m_Left(Rectangle.left()), m_Top(Rectangle.top()),
      m_Right(Rectangle.right()), m_Bottom(Rectangle.bottom()),
      m_Width(Rectangle.right() - Rectangle.left() + 1), m_Height(Rectangle.bottom() - Rectangle.top() + 1)
{
}

const std::shared_ptr<TSpriteFromSpritesheetInfo>& TSpriteFromSpritesheetInfo::defaultSprite()
{
    // Built once and shared for the process; every caller gets the same pointer.
    static const auto pDefault = std::make_shared<TSpriteFromSpritesheetInfo>(0, TSpritesheetID(), QRect());
    return pDefault;
}

} // namespace quelm::sprites
