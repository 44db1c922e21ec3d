#pragma once

#include "sprites/spritesheetdecompressor.h"

#include <memory>

namespace quelm::sprites
{

// Decodes on Qt's global thread pool. The result is emitted in the decoder's own thread (the
// manager's), whatever thread asked for it: the asking thread may have no event loop or may be
// gone by then. When the decoder's thread cannot take events any more, the result is emitted
// from the job's thread instead, so the stored bytes always come back to the manager.
class TSpritesheetDecompressorThreadpool : public TSpritesheetDecompressor
{
    Q_OBJECT

public:
    explicit TSpritesheetDecompressorThreadpool(QObject* pParent = nullptr);
    ~TSpritesheetDecompressorThreadpool() override;

    void decompress(const TSpritesheetID& SpritesheetID,
                    const TCompressedSpritesheetPointer& pBytes) override;

private:
    struct TDeliveryTarget;

    std::shared_ptr<TDeliveryTarget> m_pDeliveryTarget;
};

} // namespace quelm::sprites
