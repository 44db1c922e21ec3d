#pragma once

#include "sprites/spritesheettypes.h"

#include <QtCore/QByteArray>

#include <vector>

namespace quelm::sprites
{

// Sheets are never larger than this along an edge; a header claiming more is treated as damage
// before any pixel memory is allocated.
constexpr int MaximumSpritesheetEdgeLength = 2048;

// What a decoder accepts: formats whose headers state the size of the one picture they hold (a
// GIF's frames may claim far more than its declared screen), up to an edge length checked before
// any pixel memory is allocated.
struct TImageDecodeLimits
{
    std::vector<QByteArray> formats{"png", "bmp"};
    int maximumEdgeLength = MaximumSpritesheetEdgeLength;
};

// Unpacks and decodes one sheet into a new ARGB32 premultiplied image. A sheet that cannot be
// decoded, or that the limits refuse, gives a null image, never an exception. Touches nothing
// but its arguments, so it runs on any thread.
TSpritesheetPointer decodeSpritesheet(const TCompressedSpritesheetPointer& pBytes,
                                      const TImageDecodeLimits& Limits = TImageDecodeLimits());

} // namespace quelm::sprites
