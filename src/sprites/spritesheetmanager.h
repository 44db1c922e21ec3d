#pragma once

#include "sprites/spritesheettypes.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>

#include <memory>

namespace quelm::sprites
{

class TSpritesheetCache;
class TSpritesheetDecompressor;

// Holds the compressed bytes of every sheet for the whole run and decodes a sheet on first use
// into a bounded least-recently-used cache. Safe to call from the GUI and the render thread.
class TSpritesheetManager : public QObject
{
    Q_OBJECT

public:
    // The capacity of the cache that the default constructor makes: the smallest default.
    static constexpr qint32 DefaultCacheCapacity = 350;

    TSpritesheetManager(std::shared_ptr<TSpritesheetDecompressor> pDecompressor,
                        std::shared_ptr<TSpritesheetCache> pCache);
    // A thread-pool decoder and a cache of DefaultCacheCapacity sheets.
    TSpritesheetManager();
    ~TSpritesheetManager() override;

    // The stored bytes of a sheet (at rest or out at a decode job), empty when never added.
    TCompressedSpritesheetPointer compressedSpritesheet(const TSpritesheetID& ID) const;
    int numberOfCompressedSpritesheets() const;
    // True once a decode of the sheet has failed; such a sheet is not decoded again until new
    // bytes for it are added.
    bool hasFailed(const TSpritesheetID& ID) const;

public slots:
    // Stores the sheet's bytes; an existing entry of the id is replaced.
    virtual void addCompressedSpritesheet(const TSpritesheetID& ID,
                                          const TCompressedSpritesheetPointer& pBytes);
    virtual void onSpritesheetDecompressed(const TSpritesheetID& ID, const TSpritesheetPointer& pSpritesheet);
    // The decoded sheet, or an empty pointer while it is not decoded yet (the first request starts
    // the decode) or when the id was never added. A sheet that failed to decode gives the magenta
    // placeholder.
    virtual TSpritesheetPointer spritesheet(const TSpritesheetID& ID);
    virtual void onDecompressingSpritesheetFinished(const TSpritesheetID& ID,
                                                    const TSpritesheetPointer& pSpritesheet);

signals:
    void spritesheetUncompressFailed(const TSpritesheetID& SpritesheetID);

private:
    static TSpritesheetPointer failedSpritesheetPlaceholder();

    std::shared_ptr<TSpritesheetDecompressor> m_pDecompressor;
    QMap<TSpritesheetID, TCompressedSpritesheetPointer> m_CompressedSpritesheets;
    QMap<TSpritesheetID, TCompressedSpritesheetPointer> m_PendingSpritesheets;
    std::shared_ptr<TSpritesheetCache> m_pCache;
    QSet<TSpritesheetID> m_FailedSpritesheets;
    mutable QMutex m_Mutex;
};

} // namespace quelm::sprites
