#pragma once

#include "sprites/spritesheetdecompressor.h"

namespace quelm::sprites
{

// Decodes on the calling thread; the result is emitted before decompress returns.
class TSpritesheetDecompressorSynchronous : public TSpritesheetDecompressor
{
public:
    using TSpritesheetDecompressor::TSpritesheetDecompressor;

    void decompress(const TSpritesheetID& SpritesheetID,
                    const TCompressedSpritesheetPointer& pBytes) override;
};

} // namespace quelm::sprites
