/*
 * Runs sheet decodes on Qt's global thread pool and hands each result back to the decoder's owner.
 * Jobs share a delivery target holding a mutex and a pointer to the decoder. The destructor clears
 * that pointer under the mutex, so a job finishing later drops its result. A job that finds the
 * decoder alive either queues the emit to the decoder's thread or, when that thread cannot take
 * events, emits from the pool thread.
 */
#include "sprites/spritesheetdecompressorthreadpool.h"

#include "sprites/decodespritesheet.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

namespace quelm::sprites
{

// Shared with the running jobs; the decoder withdraws itself when it goes, so a late job never
// touches a destroyed object.
struct TSpritesheetDecompressorThreadpool::TDeliveryTarget
{
    // Guards m_pDecoder; a job holds it through its whole delivery.
    QMutex m_Mutex;
    // Null once the decoder is destroyed.
    TSpritesheetDecompressorThreadpool* m_pDecoder = nullptr;
};

TSpritesheetDecompressorThreadpool::TSpritesheetDecompressorThreadpool(QObject* pParent)
    : TSpritesheetDecompressor(pParent), m_pDeliveryTarget(std::make_shared<TDeliveryTarget>())
{
    m_pDeliveryTarget->m_pDecoder = this;
}

TSpritesheetDecompressorThreadpool::~TSpritesheetDecompressorThreadpool()
{
    // Waits for any job in its delivery, so no job reads the decoder after this returns.
    QMutexLocker Lock(&m_pDeliveryTarget->m_Mutex);
    m_pDeliveryTarget->m_pDecoder = nullptr;
}

void TSpritesheetDecompressorThreadpool::decompress(const TSpritesheetID& SpritesheetID,
                                                    const TCompressedSpritesheetPointer& pBytes)
{
    // Copying the shared pointer into the job keeps the target alive after the decoder is gone.
    const std::shared_ptr<TDeliveryTarget> pTarget = m_pDeliveryTarget;
    QThreadPool::globalInstance()->start(
        [pTarget, SpritesheetID, pBytes]()
        {
            // Decoded before taking the lock, so jobs decode in parallel and the destructor does
            // not wait on a decode.
            const TSpritesheetPointer pImage = decodeSpritesheet(pBytes);
            QMutexLocker Lock(&pTarget->m_Mutex);
            TSpritesheetDecompressorThreadpool* pDecoder = pTarget->m_pDecoder;
            if (pDecoder == nullptr)
            {
                return;
            }
            // A stopped thread or one without a dispatcher would never run a queued call, so the
            // result is emitted directly in that case.
            QThread* pThread = pDecoder->thread();
            const bool ThreadTakesEvents =
                pThread != nullptr && pThread->isRunning() && pThread->eventDispatcher() != nullptr;
            if (ThreadTakesEvents)
            {
                // Posted with the decoder as context: dropped if the decoder goes first.
                QMetaObject::invokeMethod(
                    pDecoder,
                    [pDecoder, SpritesheetID, pImage]()
                    { emit pDecoder->decompressingSpritesheetFinished(SpritesheetID, pImage); },
                    Qt::QueuedConnection);
                return;
            }
            // Emitted on the pool thread with the mutex still held, so the decoder cannot be
            // destroyed during the emit.
            emit pDecoder->decompressingSpritesheetFinished(SpritesheetID, pImage);
        });
}

} // namespace quelm::sprites
