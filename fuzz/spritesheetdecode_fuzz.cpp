#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "sprites/decodespritesheet.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"

#include "fuzzsupport.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Arbitrary bytes as a stored sheet file: decoding must not crash, must give a null image or an
// ARGB32 premultiplied one within the edge cap, and the sheet manager must always hand out an
// image (the sheet or the magenta placeholder) and remember a failure. The allocation limit makes
// libFuzzer report any request beyond the unpack cap plus one sheet.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return quelm::fuzz::addDefaultMallocLimit(argc, argv, 128);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const auto pBlob = std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(input);
    const quelm::sprites::TSpritesheetPointer pImage = quelm::sprites::decodeSpritesheet(pBlob);
    if (!pImage)
    {
        std::abort();
    }
    if (!pImage->isNull() && (pImage->format() != QImage::Format_ARGB32_Premultiplied ||
                              pImage->width() > quelm::sprites::MaximumSpritesheetEdgeLength ||
                              pImage->height() > quelm::sprites::MaximumSpritesheetEdgeLength))
    {
        std::abort();
    }

    quelm::sprites::TSpritesheetManager manager(
        std::make_shared<quelm::sprites::TSpritesheetDecompressorSynchronous>(),
        std::make_shared<quelm::sprites::TSpritesheetCache>(1));
    const QString id = QStringLiteral("fuzzed");
    manager.addCompressedSpritesheet(id, pBlob);
    const auto pFromManager = manager.spritesheet(id);
    if (!pFromManager || pFromManager->isNull() || manager.hasFailed(id) != pImage->isNull())
    {
        std::abort();
    }
    return 0;
}
