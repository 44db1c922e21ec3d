/*
 * Derives how many decoded sheets to cache from physical memory and lets the GRAPHICS
 * spritesheetCacheSize setting override that. It then builds a sheet manager from a new
 * thread-pool decoder and a cache of the resulting size.
 */
#include "sprites/createspritesheetcache.h"

#include "config/quelmconfig.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorthreadpool.h"
#include "sprites/spritesheetmanager.h"
#include "systemsurvey/systemsurveyvalueretriever.h"

#include <algorithm>
#include <limits>

namespace quelm::sprites
{

namespace
{
constexpr quint64 MemoryWithoutExtraSheets = 4294967296ULL;
constexpr quint32 BaseSheets = 350;
constexpr quint32 MaximumExtraSheets = 2000;
constexpr quint32 MinimumSheets = 2;
} // namespace

qint32 defaultSpritesheetCacheSize(quint64 TotalPhysicalMemory)
{
    const quint64 Above =
        TotalPhysicalMemory > MemoryWithoutExtraSheets ? TotalPhysicalMemory - MemoryWithoutExtraSheets : 0;
    // Integer division drops partial steps. With 8 GiB, 4294967296 bytes lie above the threshold,
    // which /1200000 gives 3579, capped at 2000, so 2350. With 6 GiB, 1789 extra gives 2139.
    // Memory at or below 4 GiB gives 350.
    return qint32(BaseSheets + std::min<quint64>(Above / 2 / 600000, MaximumExtraSheets));
}

qint32 configuredSpritesheetCacheSize(config::TQuelmConfig& Config, quint64 TotalPhysicalMemory)
{
    // The memory-derived count is passed as the fallback and MinimumSheets as the floor.
    const quint32 Size =
        Config.readUIntWithMinimum(QStringLiteral("GRAPHICS"), QStringLiteral("spritesheetCacheSize"),
                                   quint32(defaultSpritesheetCacheSize(TotalPhysicalMemory)), MinimumSheets);
    // The cache counts in signed 32 bits; a larger setting would only mean "unbounded" anyway.
    return qint32(std::min<quint32>(Size, quint32(std::numeric_limits<qint32>::max())));
}

std::shared_ptr<TSpritesheetManager> createSpritesheetCache(config::TQuelmConfig& Config,
                                                            quint64 TotalPhysicalMemory)
{
    return std::make_shared<TSpritesheetManager>(
        std::make_shared<TSpritesheetDecompressorThreadpool>(),
        std::make_shared<TSpritesheetCache>(configuredSpritesheetCacheSize(Config, TotalPhysicalMemory)));
}

std::shared_ptr<TSpritesheetManager> createSpritesheetCache(config::TQuelmConfig& Config)
{
    // Measures this machine's memory on each call, through a new retriever.
    return createSpritesheetCache(Config,
                                  ::systemsurvey::TSystemSurveyValueRetriever().totalPhysicalMemory());
}

} // namespace quelm::sprites
