#pragma once

#include <QtGlobal>

#include <memory>

namespace quelm::config
{
class TQuelmConfig;
}

namespace quelm::sprites
{

class TSpritesheetManager;

// The default number of decoded sheets to keep: 350 up to 4 GiB of physical memory, then one more
// sheet per 1.2 MB above that, at most 2350.
qint32 defaultSpritesheetCacheSize(quint64 TotalPhysicalMemory);

// config.ini GRAPHICS "spritesheetCacheSize" with the memory-derived default; a value below 2 is
// replaced by 2 and written back.
qint32 configuredSpritesheetCacheSize(config::TQuelmConfig& Config, quint64 TotalPhysicalMemory);

// The sheet services of the game client: a thread-pool decoder and a cache of the configured size
// under one manager.
std::shared_ptr<TSpritesheetManager> createSpritesheetCache(config::TQuelmConfig& Config,
                                                            quint64 TotalPhysicalMemory);
// The same with this machine's physical memory.
std::shared_ptr<TSpritesheetManager> createSpritesheetCache(config::TQuelmConfig& Config);

} // namespace quelm::sprites
