#include "sprites/spritesheetdecompressorsynchronous.h"

#include "sprites/decodespritesheet.h"

namespace quelm::sprites
{

void TSpritesheetDecompressorSynchronous::decompress(const TSpritesheetID& SpritesheetID,
                                                     const TCompressedSpritesheetPointer& pBytes)
{
    emit decompressingSpritesheetFinished(SpritesheetID, decodeSpritesheet(pBytes));
}

} // namespace quelm::sprites
