#include "sprites/spritesheetmanager.h"

#include "sprites/spritelayout.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetdecompressorthreadpool.h"

#include <QMutexLocker>

namespace quelm::sprites
{

TSpritesheetManager::TSpritesheetManager(std::shared_ptr<TSpritesheetDecompressor> pDecompressor,
                                         std::shared_ptr<TSpritesheetCache> pCache)
    : m_pDecompressor(std::move(pDecompressor)), m_pCache(std::move(pCache))
{
    qRegisterMetaType<TSpritesheetID>("TSpritesheetID");
    qRegisterMetaType<TSpritesheetPointer>("TSpritesheetPointer");
    qRegisterMetaType<TCompressedSpritesheetPointer>("TCompressedSpritesheetPointer");
    if (!m_pDecompressor)
    {
        m_pDecompressor = std::make_shared<TSpritesheetDecompressorThreadpool>();
    }
    if (!m_pCache)
    {
        m_pCache = std::make_shared<TSpritesheetCache>(DefaultCacheCapacity);
    }
    // Direct: the end of a decode only touches what the mutex guards, so it may run on the thread
    // that ends the job. Queued to the manager's thread, a synchronous decode requested from the
    // render thread would not be in the cache when decompress returns, and every sheet would wait
    // for the GUI thread's event loop.
    connect(m_pDecompressor.get(), &TSpritesheetDecompressor::decompressingSpritesheetFinished, this,
            &TSpritesheetManager::onDecompressingSpritesheetFinished, Qt::DirectConnection);
}

TSpritesheetManager::TSpritesheetManager() : TSpritesheetManager(nullptr, nullptr) {}

TSpritesheetManager::~TSpritesheetManager() = default;

void TSpritesheetManager::addCompressedSpritesheet(const TSpritesheetID& ID,
                                                   const TCompressedSpritesheetPointer& pBytes)
{
    QMutexLocker Lock(&m_Mutex);
    // Bytes that are out at a job stay with the job's entry, so the id is never in both maps.
    if (m_PendingSpritesheets.contains(ID))
    {
        m_PendingSpritesheets.insert(ID, pBytes);
    }
    else
    {
        m_CompressedSpritesheets.insert(ID, pBytes);
    }
    // The placeholder of the failed bytes must not stand in for the new ones.
    if (m_FailedSpritesheets.remove(ID))
    {
        m_pCache->remove(ID);
    }
}

TCompressedSpritesheetPointer TSpritesheetManager::compressedSpritesheet(const TSpritesheetID& ID) const
{
    QMutexLocker Lock(&m_Mutex);
    const auto Found = m_CompressedSpritesheets.constFind(ID);
    return Found != m_CompressedSpritesheets.constEnd() ? *Found : m_PendingSpritesheets.value(ID);
}

int TSpritesheetManager::numberOfCompressedSpritesheets() const
{
    QMutexLocker Lock(&m_Mutex);
    return m_CompressedSpritesheets.size() + m_PendingSpritesheets.size();
}

bool TSpritesheetManager::hasFailed(const TSpritesheetID& ID) const
{
    QMutexLocker Lock(&m_Mutex);
    return m_FailedSpritesheets.contains(ID);
}

TSpritesheetPointer TSpritesheetManager::spritesheet(const TSpritesheetID& ID)
{
    TCompressedSpritesheetPointer pBytes;
    {
        QMutexLocker Lock(&m_Mutex);
        if (TSpritesheetPointer pFound = m_pCache->find(ID))
        {
            return pFound;
        }
        if (m_FailedSpritesheets.contains(ID))
        {
            // Decoding the same damaged bytes again would only fail and report again.
            return failedSpritesheetPlaceholder();
        }
        const auto Found = m_CompressedSpritesheets.find(ID);
        if (Found == m_CompressedSpritesheets.end())
        {
            return {};
        }
        pBytes = Found.value();
        m_CompressedSpritesheets.erase(Found);
        m_PendingSpritesheets.insert(ID, pBytes);
    }

    // Not under the mutex: the synchronous decoder ends the decode inside this call, and the end
    // of a decode takes the mutex itself.
    m_pDecompressor->decompress(ID, pBytes);
    if (std::dynamic_pointer_cast<TSpritesheetDecompressorSynchronous>(m_pDecompressor))
    {
        QMutexLocker Lock(&m_Mutex);
        if (TSpritesheetPointer pFound = m_pCache->find(ID))
        {
            return pFound;
        }
        return m_FailedSpritesheets.contains(ID) ? failedSpritesheetPlaceholder() : TSpritesheetPointer();
    }
    return {};
}

void TSpritesheetManager::onSpritesheetDecompressed(const TSpritesheetID& ID,
                                                    const TSpritesheetPointer& pSpritesheet)
{
    QMutexLocker Lock(&m_Mutex);
    m_pCache->insert(ID, pSpritesheet);
    const auto Pending = m_PendingSpritesheets.find(ID);
    if (Pending != m_PendingSpritesheets.end())
    {
        m_CompressedSpritesheets.insert(ID, Pending.value());
        m_PendingSpritesheets.erase(Pending);
    }
}

void TSpritesheetManager::onDecompressingSpritesheetFinished(const TSpritesheetID& ID,
                                                             const TSpritesheetPointer& pSpritesheet)
{
    if (!pSpritesheet || pSpritesheet->isNull())
    {
        {
            QMutexLocker Lock(&m_Mutex);
            m_FailedSpritesheets.insert(ID);
        }
        onSpritesheetDecompressed(ID, failedSpritesheetPlaceholder());
        emit spritesheetUncompressFailed(ID);
        return;
    }
    onSpritesheetDecompressed(ID, pSpritesheet);
}

TSpritesheetPointer TSpritesheetManager::failedSpritesheetPlaceholder()
{
    static const TSpritesheetPointer pPlaceholder = []
    {
        auto pImage = std::make_shared<QImage>(SpritesheetEdgeLength, SpritesheetEdgeLength,
                                               QImage::Format_ARGB32_Premultiplied);
        pImage->fill(Qt::magenta);
        return pImage;
    }();
    return pPlaceholder;
}

} // namespace quelm::sprites
