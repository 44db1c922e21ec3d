/*
 * Wraps one ready QImage as a sprite whose size is the image's.
 */
#include "sprites/singlesprite.h"

namespace quelm::sprites
{

TSingleSprite::TSingleSprite(const QImage& Image) : TSprite(Image.size()), m_Image(Image) {}

QImage TSingleSprite::image() const
{
    return m_Image;
}

} // namespace quelm::sprites
