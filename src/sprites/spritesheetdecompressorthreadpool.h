#pragma once

#include "sprites/spritesheetdecompressor.h"

namespace quelm::sprites
{

// Decodes on Qt's global thread pool. The result is emitted in the thread that called
// decompress, once that thread's event loop sees the job end.
class TSpritesheetDecompressorThreadpool : public TSpritesheetDecompressor
{
    Q_OBJECT

public:
    using TSpritesheetDecompressor::TSpritesheetDecompressor;

    void decompress(const TSpritesheetID& SpritesheetID,
                    const TCompressedSpritesheetPointer& pBytes) override;
};

} // namespace quelm::sprites
