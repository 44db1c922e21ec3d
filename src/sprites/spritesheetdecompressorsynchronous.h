#pragma once

#include "sprites/decodespritesheet.h"
#include "sprites/spritesheetdecompressor.h"

namespace quelm::sprites
{

// Decodes on the calling thread; the result is emitted before decompress returns.
class TSpritesheetDecompressorSynchronous : public TSpritesheetDecompressor
{
public:
    explicit TSpritesheetDecompressorSynchronous(TImageDecodeLimits Limits = TImageDecodeLimits());

    void decompress(const TSpritesheetID& SpritesheetID,
                    const TCompressedSpritesheetPointer& pBytes) override;

private:
    TImageDecodeLimits m_Limits;
};

} // namespace quelm::sprites
