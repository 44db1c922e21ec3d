#pragma once

#include "assetgenerator/assetgenerator.h"

class QPainter;
class QRect;

namespace quelm::assetgenerator
{

// Paints an object, effect or creature of the picture style into its cell: what it is, drawn so
// that a player tells it apart at a glance. Variant is the sprite's place in its frame group (a
// stack size, a liquid, an animation phase); Direction the way a creature faces.
void paintThing(QPainter& Painter, const QRect& Cell, TAssetGenerator::EPicture Picture, int Variant,
                int Direction);

} // namespace quelm::assetgenerator
