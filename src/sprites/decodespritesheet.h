#pragma once

#include "sprites/spritesheettypes.h"

namespace quelm::sprites
{

// Sheets are never larger than this along an edge; a header claiming more is treated as damage
// before any pixel memory is allocated.
constexpr int MaximumSpritesheetEdgeLength = 2048;

// Unpacks and decodes one sheet (any image format Qt recognises from the content) into a new
// ARGB32 premultiplied image. A sheet that cannot be decoded gives a null image, never an
// exception. Touches nothing but its arguments, so it runs on any thread.
TSpritesheetPointer decodeSpritesheet(const TCompressedSpritesheetPointer& pBytes);

} // namespace quelm::sprites
