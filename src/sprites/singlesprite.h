#pragma once

#include "sprites/sprite.h"

namespace quelm::sprites
{

// A sprite with a picture of its own: every composed sprite.
class TSingleSprite : public TSprite
{
public:
    explicit TSingleSprite(const QImage& Image);

    QImage image() const override;

private:
    QImage m_Image;
};

} // namespace quelm::sprites
