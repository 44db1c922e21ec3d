/*
 * Decodes a sheet on the calling thread using the stored decode limits.
 */
#include "sprites/spritesheetdecompressorsynchronous.h"

#include "sprites/decodespritesheet.h"

namespace quelm::sprites
{

TSpritesheetDecompressorSynchronous::TSpritesheetDecompressorSynchronous(TImageDecodeLimits Limits)
    : m_Limits(std::move(Limits))
{
}

void TSpritesheetDecompressorSynchronous::decompress(const TSpritesheetID& SpritesheetID,
                                                     const TCompressedSpritesheetPointer& pBytes)
{
    // Emitted before returning, so a directly connected receiver has the result when decompress
    // returns.
    emit decompressingSpritesheetFinished(SpritesheetID, decodeSpritesheet(pBytes, m_Limits));
}

} // namespace quelm::sprites
