#pragma once

#include "sprites/spritesheettypes.h"

#include <QObject>

namespace quelm::sprites
{

// Turns the stored bytes of one sheet into its image; the result always comes back through
// decompressingSpritesheetFinished with the id it was started with, a null image on failure.
class TSpritesheetDecompressor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void decompress(const TSpritesheetID& SpritesheetID,
                            const TCompressedSpritesheetPointer& pBytes) = 0;

signals:
    void decompressingSpritesheetFinished(const TSpritesheetID& SpritesheetID,
                                          const TSpritesheetPointer& pDecompressedSpritesheet);
};

} // namespace quelm::sprites
