#include "sprites/spritesheetdecompressorthreadpool.h"

#include "sprites/decodespritesheet.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

namespace quelm::sprites
{

void TSpritesheetDecompressorThreadpool::decompress(const TSpritesheetID& SpritesheetID,
                                                    const TCompressedSpritesheetPointer& pBytes)
{
    auto* pWatcher = new QFutureWatcher<TSpritesheetPointer>();
    // The decoder may be gone when a job ends late (the client shuts down); the watcher then only
    // cleans up after itself.
    QPointer<TSpritesheetDecompressorThreadpool> pDecoder(this);
    QObject::connect(
        pWatcher, &QFutureWatcherBase::finished, pWatcher,
        [pWatcher, pDecoder, SpritesheetID]()
        {
            TSpritesheetPointer pImage = pWatcher->result();
            pWatcher->deleteLater();
            if (pDecoder)
            {
                emit pDecoder->decompressingSpritesheetFinished(SpritesheetID, pImage);
            }
        },
        Qt::DirectConnection);
    pWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &decodeSpritesheet, pBytes));
}

} // namespace quelm::sprites
