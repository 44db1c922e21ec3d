/*
 * Tests TSpritesheetManager together with its decoders and its least-recently-used
 * TSpritesheetCache. The manager keeps compressed bytes per sheet id and hands them to a
 * decompressor on a cache miss. It then stores the image the decompressor sends back through
 * decompressingSpritesheetFinished. With a synchronous decoder the image is there on the same
 * call; with a pooled or recording decoder a later call finds it. Sheets painted by
 * TAssetGenerator check the decoded pixels, and the test decoders count, hold back or watch their
 * jobs. A damaged packed file checks the magenta placeholder and the single failure signal. The
 * final tests cover decodeSpritesheet's limits, cache eviction and the configured cache size.
 */
#include "assetgenerator/assetgenerator.h"
#include "config/quelmconfig.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "shared/readonlymemoryblob.h"
#include "sprites/createspritesheetcache.h"
#include "sprites/decodespritesheet.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetdecompressorthreadpool.h"
#include "sprites/spritesheetmanager.h"
#include "support/testhelpers.h"

#include "shared/imagestripcellrect.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using namespace quelm::sprites;
namespace generated = quelm::assetgenerator;

// A decoder that only records its jobs; the test ends them when it likes.
class TRecordingDecompressor : public TSpritesheetDecompressor
{
public:
    // Only stores the job. spritesheet() therefore returns nothing for this id until finish()
    // delivers it.
    void decompress(const TSpritesheetID& ID, const TCompressedSpritesheetPointer& pBytes) override
    {
        m_Jobs.push_back({ID, pBytes});
    }
    // Decodes job Index now and emits the result the way a real decoder would. at() throws for an
    // index that has no job.
    void finish(std::size_t Index)
    {
        emit decompressingSpritesheetFinished(m_Jobs.at(Index).first,
                                              decodeSpritesheet(m_Jobs.at(Index).second));
    }

    // The jobs in the order the manager started them, each with the bytes it was given.
    std::vector<std::pair<TSpritesheetID, TCompressedSpritesheetPointer>> m_Jobs;
};

// The decoder lives in the test, so the count of decodes is exact.
class TCountingSynchronousDecompressor : public TSpritesheetDecompressorSynchronous
{
public:
    // Counts before delegating, so m_Decodes also includes decodes that fail.
    void decompress(const TSpritesheetID& ID, const TCompressedSpritesheetPointer& pBytes) override
    {
        ++m_Decodes;
        TSpritesheetDecompressorSynchronous::decompress(ID, pBytes);
    }
    int m_Decodes = 0;
};

// Wraps generator output as LZMA-packed bytes, the same form the damaged-folder tests read from
// disk.
TCompressedSpritesheetPointer packedBlob(const QByteArray& Packed)
{
    return std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(Packed);
}

// Encodes the image to PNG in memory. A plain TReadOnlyMemoryBlob holding these bytes is decoded
// directly, with no LZMA step.
QByteArray pngOf(const QImage& Image)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return Bytes;
}

QImage solidImage(int Width, int Height, QRgb Color)
{
    // Not premultiplied. With alpha 255 the stored values equal the premultiplied form the decoder
    // returns, so checks on opaque pixels hold.
    QImage Image(Width, Height, QImage::Format_ARGB32);
    Image.fill(Color);
    return Image;
}

class GeneratedSpritesheets : public ::testing::Test
{
protected:
    // A single generator serves every test in the suite, so its sheets are painted and packed only
    // once.
    static void SetUpTestSuite() { s_pGenerator = new generated::TAssetGenerator(); }
    static void TearDownTestSuite()
    {
        delete s_pGenerator;
        s_pGenerator = nullptr;
    }

    static generated::TAssetGenerator* s_pGenerator;
};
generated::TAssetGenerator* GeneratedSpritesheets::s_pGenerator = nullptr;

TEST_F(GeneratedSpritesheets, DecodeToTheSpritesTheGeneratorPainted)
{
    auto pDecoder = std::make_shared<TCountingSynchronousDecompressor>();
    TSpritesheetManager Manager(pDecoder, std::make_shared<TSpritesheetCache>(100));
    const auto& Sheets = s_pGenerator->spritesheets();
    ASSERT_FALSE(Sheets.empty());
    for (std::size_t Index = 0; Index < Sheets.size(); ++Index)
    {
        // All sheets are registered before any is requested.
        Manager.addCompressedSpritesheet(Sheets[Index].m_File,
                                         packedBlob(s_pGenerator->packedSpritesheet(Index)));
    }

    const auto& Records = s_pGenerator->spriteRecords();
    for (std::size_t Index = 0; Index < Sheets.size(); ++Index)
    {
        const auto& Sheet = Sheets[Index];
        SCOPED_TRACE(Sheet.m_File.toStdString());
        // With the synchronous decoder, the image is available on the first request.
        const TSpritesheetPointer pImage = Manager.spritesheet(Sheet.m_File);
        ASSERT_TRUE(pImage);
        EXPECT_EQ(pImage->size(), QSize(384, 384));
        // Decoded sheets are premultiplied ARGB32, so the generator's image is converted before
        // whole images are compared.
        EXPECT_EQ(pImage->format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(*pImage,
                  s_pGenerator->spritesheetImage(Index).convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // The first and the last sprite of the sheet: a plain sprite is filled with the colour of
        // its id just inside its one-pixel outline.
        for (const quint32 SpriteID : {Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID})
        {
            const auto Record = Records.find(SpriteID);
            if (Record == Records.end() ||
                Record->second.m_Kind != generated::TAssetGenerator::ESpriteKind::Plain)
            {
                continue;
            }
            // Finds where the sprite sits in the sheet from its id, the sheet's first id and the
            // sheet's layout.
            const QRect Cell = ::shared::imageStripCellRect(SpriteID, Sheet.m_FirstSpriteID, Sheet.m_Layout);
            // The hue is id * 47 mod 360, with fixed saturation and value; for example id 10 gives
            // hue 470 mod 360 = 110.
            const QColor Expected = QColor::fromHsv(int((SpriteID * 47) % 360), 150, 240);
            // Sampling 2 pixels in from the top-left and bottom-right corners skips the one-pixel
            // outline.
            EXPECT_EQ(QColor(pImage->pixel(Cell.x() + 2, Cell.y() + 2)).rgb(), Expected.rgb()) << SpriteID;
            EXPECT_EQ(QColor(pImage->pixel(Cell.right() - 2, Cell.bottom() - 2)).rgb(), Expected.rgb())
                << SpriteID;
        }
    }
    // Exactly one decode per sheet means no sheet was decoded twice.
    EXPECT_EQ(pDecoder->m_Decodes, int(Sheets.size()));
    // A second request is a cache hit.
    Manager.spritesheet(Sheets.front().m_File);
    // Unchanged after the repeat request, so the sheet came from the cache.
    EXPECT_EQ(pDecoder->m_Decodes, int(Sheets.size()));
}

TEST_F(GeneratedSpritesheets, ThreadPoolDecodeStartsOneJobAndDeliversLater)
{
    auto pDecoder = std::make_shared<TRecordingDecompressor>();
    TSpritesheetManager Manager(pDecoder, std::make_shared<TSpritesheetCache>(10));
    const TSpritesheetID ID = s_pGenerator->spritesheets().front().m_File;
    Manager.addCompressedSpritesheet(ID, packedBlob(s_pGenerator->packedSpritesheet(0)));

    // Both requests miss. The second starts no new job because the first is still pending.
    EXPECT_FALSE(Manager.spritesheet(ID));
    EXPECT_FALSE(Manager.spritesheet(ID));
    ASSERT_EQ(pDecoder->m_Jobs.size(), 1u);
    // The sheet stays counted as compressed while its decode is pending.
    EXPECT_EQ(Manager.numberOfCompressedSpritesheets(), 1);

    // Delivering the result stores it, so the next request hits the cache.
    pDecoder->finish(0);
    const TSpritesheetPointer pImage = Manager.spritesheet(ID);
    ASSERT_TRUE(pImage);
    EXPECT_EQ(pImage->size(), QSize(384, 384));
    // Still one job, so the hit started no new decode.
    EXPECT_EQ(pDecoder->m_Jobs.size(), 1u);
}

TEST_F(GeneratedSpritesheets, RealThreadPoolDecoderDeliversOnTheManagersThread)
{
    TSpritesheetManager Manager(std::make_shared<TSpritesheetDecompressorThreadpool>(),
                                std::make_shared<TSpritesheetCache>(10));
    const TSpritesheetID ID = s_pGenerator->spritesheets().front().m_File;
    Manager.addCompressedSpritesheet(ID, packedBlob(s_pGenerator->packedSpritesheet(0)));

    // The pooled decoder has nothing ready on the first request.
    EXPECT_FALSE(Manager.spritesheet(ID));
    TSpritesheetPointer pImage;
    // Polls until a request returns the image, keeping that image in pImage.
    ASSERT_TRUE(quelm::test::waitUntil([&] { return bool(pImage = Manager.spritesheet(ID)); }));
    EXPECT_EQ(*pImage,
              s_pGenerator->spritesheetImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The render thread, or any thread without an event loop, may ask first and be gone before the
// decode ends: the result must still reach the manager.
TEST_F(GeneratedSpritesheets, RequestFromAShortLivedThreadStillArrives)
{
    TSpritesheetManager Manager(std::make_shared<TSpritesheetDecompressorThreadpool>(),
                                std::make_shared<TSpritesheetCache>(10));
    const TSpritesheetID ID = s_pGenerator->spritesheets().front().m_File;
    Manager.addCompressedSpritesheet(ID, packedBlob(s_pGenerator->packedSpritesheet(0)));

    // The requesting thread ends at once, before the decode can finish.
    std::thread([&Manager, &ID]() { Manager.spritesheet(ID); }).join();
    TSpritesheetPointer pImage;
    ASSERT_TRUE(quelm::test::waitUntil([&] { return bool(pImage = Manager.spritesheet(ID)); }));
    EXPECT_EQ(*pImage,
              s_pGenerator->spritesheetImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // After delivery, the sheet is still counted exactly once.
    EXPECT_EQ(Manager.numberOfCompressedSpritesheets(), 1);
}

TEST(SpritesheetManager, UnknownIdGivesNothingAndStartsNothing)
{
    auto pDecoder = std::make_shared<TRecordingDecompressor>();
    TSpritesheetManager Manager(pDecoder, std::make_shared<TSpritesheetCache>(10));
    // An id that was never added gives null and starts no job.
    EXPECT_FALSE(Manager.spritesheet(QStringLiteral("missing")));
    EXPECT_TRUE(pDecoder->m_Jobs.empty());
}

TEST(SpritesheetManager, AddingAgainReplacesTheStoredBytes)
{
    TSpritesheetManager Manager(std::make_shared<TSpritesheetDecompressorSynchronous>(),
                                std::make_shared<TSpritesheetCache>(10));
    const TSpritesheetID ID = QStringLiteral("sheet");
    Manager.addCompressedSpritesheet(
        ID, std::make_shared<::shared::TReadOnlyMemoryBlob>(pngOf(solidImage(384, 384, 0xFF0000FF))));
    // The second add under the same id replaces the blue sheet's bytes. The green pixel shows that
    // the replacement is what gets decoded.
    Manager.addCompressedSpritesheet(
        ID, std::make_shared<::shared::TReadOnlyMemoryBlob>(pngOf(solidImage(384, 384, 0xFF00FF00))));
    EXPECT_EQ(Manager.numberOfCompressedSpritesheets(), 1);
    const TSpritesheetPointer pImage = Manager.spritesheet(ID);
    ASSERT_TRUE(pImage);
    EXPECT_EQ(pImage->pixel(10, 10), 0xFF00FF00u);
}

TEST(SpritesheetManager, EvictedSheetIsDecodedAgainFromTheKeptBytes)
{
    auto pDecoder = std::make_shared<TCountingSynchronousDecompressor>();
    // The cache holds one image, so requesting a, b and then a decodes three times, because b
    // evicts a. The bytes of both sheets stay registered.
    TSpritesheetManager Manager(pDecoder, std::make_shared<TSpritesheetCache>(1));
    for (const char* Name : {"a", "b"})
    {
        Manager.addCompressedSpritesheet(
            QString::fromLatin1(Name),
            std::make_shared<::shared::TReadOnlyMemoryBlob>(pngOf(solidImage(384, 384, 0xFF112233))));
    }
    EXPECT_TRUE(Manager.spritesheet(QStringLiteral("a")));
    EXPECT_TRUE(Manager.spritesheet(QStringLiteral("b")));
    EXPECT_TRUE(Manager.spritesheet(QStringLiteral("a")));
    EXPECT_EQ(pDecoder->m_Decodes, 3);
    EXPECT_EQ(Manager.numberOfCompressedSpritesheets(), 2);
}

// A synchronous decoder that notes when two decodes of one sheet overlap.
class TOverlapCheckingDecompressor : public TSpritesheetDecompressorSynchronous
{
public:
    // m_Running holds the ids being decoded. Inserting an id that is already there means a second
    // decode of it began before the first ended.
    void decompress(const TSpritesheetID& ID, const TCompressedSpritesheetPointer& pBytes) override
    {
        {
            std::lock_guard<std::mutex> Lock(m_Mutex);
            if (!m_Running.insert(ID).second)
            {
                m_Overlaps = true;
            }
        }
        ++m_Decodes;
        const TSpritesheetPointer pImage = decodeSpritesheet(pBytes);
        {
            // The decode is over once its result is handed on; a new decode may start from then.
            std::lock_guard<std::mutex> Lock(m_Mutex);
            m_Running.erase(ID);
        }
        emit decompressingSpritesheetFinished(ID, pImage);
    }
    std::mutex m_Mutex;
    std::set<TSpritesheetID> m_Running;
    // Atomic, because the worker threads update these fields concurrently.
    std::atomic<bool> m_Overlaps{false};
    std::atomic<int> m_Decodes{0};
};

TEST(SpritesheetManager, ConcurrentRequestsNeverDecodeOneSheetTwiceAtOnce)
{
    auto pDecoder = std::make_shared<TOverlapCheckingDecompressor>();
    // A cache of 3 for 12 sheets forces constant eviction and re-decoding across the 8 workers.
    TSpritesheetManager Manager(pDecoder, std::make_shared<TSpritesheetCache>(3));
    constexpr int Sheets = 12;
    for (int Sheet = 0; Sheet < Sheets; ++Sheet)
    {
        Manager.addCompressedSpritesheet(QString::number(Sheet),
                                         std::make_shared<::shared::TReadOnlyMemoryBlob>(
                                             pngOf(solidImage(384, 384, 0xFF000000u + Sheet))));
    }
    std::atomic<int> WrongImages{0};
    // Counts non-null results, so the test cannot pass with every request returning nothing.
    std::atomic<int> Delivered{0};
    QList<int> Workers;
    for (int Worker = 0; Worker < 8; ++Worker)
    {
        Workers.append(Worker);
    }
    QtConcurrent::blockingMap(Workers,
                              [&](int Worker)
                              {
                                  for (int Request = 0; Request < 60; ++Request)
                                  {
                                      // Strides of 7 and 5 modulo 12 spread the workers over the
                                      // sheets and make them collide at different times. For
                                      // example, worker 1 on request 2 asks for sheet (7 + 10) %
                                      // 12 = 5.
                                      const int Sheet = (Worker * 7 + Request * 5) % Sheets;
                                      const TSpritesheetPointer pImage =
                                          Manager.spritesheet(QString::number(Sheet));
                                      // Null results are tolerated; only delivered images are
                                      // checked.
                                      if (pImage)
                                      {
                                          ++Delivered;
                                          // Each sheet's blue channel holds its number, so an
                                          // image delivered under the wrong id shows up here.
                                          if (pImage->pixel(5, 5) != 0xFF000000u + quint32(Sheet))
                                          {
                                              ++WrongImages;
                                          }
                                      }
                                  }
                              });
    EXPECT_FALSE(pDecoder->m_Overlaps);
    EXPECT_EQ(WrongImages, 0);
    EXPECT_GT(Delivered, 0);
    // Every sheet's bytes are back at rest once all decodes have ended.
    EXPECT_EQ(Manager.numberOfCompressedSpritesheets(), Sheets);
    // After the contention, every sheet can still be obtained.
    for (int Sheet = 0; Sheet < Sheets; ++Sheet)
    {
        EXPECT_TRUE(Manager.spritesheet(QString::number(Sheet))) << Sheet;
    }
}

// Decoders with other limits (the shop's) take the formats and the edge length they are given.
TEST(SpritesheetDecode, TakesOnlyTheFormatsAndSizesOfItsLimits)
{
    // Builds a solid square of Edge pixels encoded in pFormat, as raw bytes without LZMA.
    const auto encoded = [](int Edge, const char* pFormat)
    {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        solidImage(Edge, Edge, 0xFF336699u).save(&Buffer, pFormat);
        return std::make_shared<::shared::TReadOnlyMemoryBlob>(Bytes);
    };
    // The shop limits accept only PNG and JPEG, at most 64 pixels per edge.
    TImageDecodeLimits Shop;
    Shop.formats = {"png", "jpeg"};
    Shop.maximumEdgeLength = 64;
    const struct
    {
        const char* name;
        std::shared_ptr<::shared::TReadOnlyMemoryBlob> bytes;
        bool sheet;
        bool shop;
    } Cases[] = {
        {"jpeg 64", encoded(64, "JPG"), false, true}, {"jpeg 65", encoded(65, "JPG"), false, false},
        {"png 64", encoded(64, "PNG"), true, true},   {"png 300", encoded(300, "PNG"), true, false},
        {"bmp 32", encoded(32, "BMP"), true, false},
    };
    // The default limits accept the PNGs of 64 and 300 pixels and the BMP but no JPEG. The shop
    // limits accept 64 but not 65 or 300, and refuse BMP.
    for (const auto& Case : Cases)
    {
        // A refused input still returns a non-null pointer to a null image, so isNull() is called
        // without checking the pointer.
        EXPECT_EQ(!decodeSpritesheet(Case.bytes)->isNull(), Case.sheet) << Case.name;
        EXPECT_EQ(!decodeSpritesheet(Case.bytes, Shop)->isNull(), Case.shop) << Case.name;
    }
}

// An image header that claims an edge beyond any sheet is refused before its pixels are allocated.
TEST(SpritesheetDecode, RefusesOversizedAndUndecodableContent)
{
    // A 3000 by 4 PNG is refused even though its pixel count is small, so the limit applies per
    // edge.
    EXPECT_TRUE(decodeSpritesheet(
                    std::make_shared<::shared::TReadOnlyMemoryBlob>(pngOf(solidImage(3000, 4, 0xFF000000))))
                    ->isNull());
    EXPECT_TRUE(decodeSpritesheet(std::make_shared<::shared::TReadOnlyMemoryBlob>(QByteArray("not an image")))
                    ->isNull());
    // Null bytes also give a null image rather than a null pointer.
    EXPECT_TRUE(decodeSpritesheet(nullptr)->isNull());
    // A GIF with a small screen whose frame claims about 11000 x 11000 pixels: only PNG and BMP,
    // whose headers state the picture's own size, are decoded.
    EXPECT_TRUE(decodeSpritesheet(std::make_shared<::shared::TReadOnlyMemoryBlob>(
                                      QByteArray::fromBase64("R0lGODdhcAUucm9AZCwsAAAAAAAAAB4sLCwsADMs")))
                    ->isNull());
    EXPECT_FALSE(decodeSpritesheet(
                     std::make_shared<::shared::TReadOnlyMemoryBlob>(pngOf(solidImage(384, 384, 0xFF000000))))
                     ->isNull());
    QByteArray Bitmap;
    QBuffer Buffer(&Bitmap);
    Buffer.open(QIODevice::WriteOnly);
    // A BMP of sheet size decodes, and its pixel value survives exactly.
    ASSERT_TRUE(solidImage(384, 384, 0xFF102030).save(&Buffer, "BMP"));
    const TSpritesheetPointer pFromBitmap =
        decodeSpritesheet(std::make_shared<::shared::TReadOnlyMemoryBlob>(Bitmap));
    ASSERT_FALSE(pFromBitmap->isNull());
    EXPECT_EQ(pFromBitmap->pixel(5, 5), 0xFF102030u);
}

class DamagedSpritesheetFolder : public ::testing::Test
{
protected:
    // Writes the generator's sheets to a temporary folder, damages the first one, and registers
    // all of them from disk with a manager whose cache holds two images.
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        m_Generator.writeTo(m_Folder.path());
        const auto& Sheets = m_Generator.spritesheets();
        ASSERT_GE(Sheets.size(), 3u);
        m_Damaged = Sheets[0].m_File;
        // Overwrite the middle of the packed file: the LZMA stream no longer decodes.
        QFile File(QDir(m_Folder.path()).filePath(m_Damaged));
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        const qint64 Size = File.size();
        ASSERT_TRUE(File.seek(Size / 2));
        // Writes at most 64 bytes, and fewer for small files, so the write stays inside the file.
        // For a 100-byte file it writes 25 bytes at offset 50.
        File.write(QByteArray(int(std::min<qint64>(64, Size / 4)), '\xAB'));
        File.close();

        ::shared::TFileSystemHelper Files;
        for (const auto& Sheet : Sheets)
        {
            m_pManager->addCompressedSpritesheet(
                Sheet.m_File, Files.readFileAsMemoryBlob(QDir(m_Folder.path()).filePath(Sheet.m_File)));
        }
    }

    generated::TAssetGenerator m_Generator;
    QTemporaryDir m_Folder;
    QString m_Damaged;
    // Must stay declared before m_pManager. Members are initialised in declaration order, and the
    // manager's initialiser uses this decoder.
    std::shared_ptr<TCountingSynchronousDecompressor> m_pDecoder =
        std::make_shared<TCountingSynchronousDecompressor>();
    std::shared_ptr<TSpritesheetManager> m_pManager =
        std::make_shared<TSpritesheetManager>(m_pDecoder, std::make_shared<TSpritesheetCache>(2));
};

TEST_F(DamagedSpritesheetFolder, IsReportedOnceAndRemembered)
{
    QSignalSpy Failed(m_pManager.get(), &TSpritesheetManager::spritesheetUncompressFailed);
    // The damaged sheet gives a 384 by 384 magenta placeholder instead of null, and the failure
    // signal carries its id.
    const TSpritesheetPointer pPlaceholder = m_pManager->spritesheet(m_Damaged);
    ASSERT_TRUE(pPlaceholder);
    EXPECT_EQ(pPlaceholder->size(), QSize(384, 384));
    EXPECT_EQ(QColor(pPlaceholder->pixel(200, 200)), QColor(Qt::magenta));
    ASSERT_EQ(Failed.count(), 1);
    EXPECT_EQ(Failed.at(0).at(0).toString(), m_Damaged);
    EXPECT_TRUE(m_pManager->hasFailed(m_Damaged));

    // Two good sheets push the placeholder out of the cache of two.
    const auto& Sheets = m_Generator.spritesheets();
    EXPECT_TRUE(m_pManager->spritesheet(Sheets[1].m_File));
    EXPECT_TRUE(m_pManager->spritesheet(Sheets[2].m_File));
    // Three decodes in all: the damaged sheet and two good ones. The placeholder has now been
    // evicted.
    EXPECT_EQ(m_pDecoder->m_Decodes, 3);

    // Although the placeholder has left the cache, the remembered failure gives magenta again with
    // no new decode and no second signal.
    const TSpritesheetPointer pAgain = m_pManager->spritesheet(m_Damaged);
    ASSERT_TRUE(pAgain);
    EXPECT_EQ(QColor(pAgain->pixel(0, 0)), QColor(Qt::magenta));
    EXPECT_EQ(Failed.count(), 1);
    EXPECT_EQ(m_pDecoder->m_Decodes, 3);
}

TEST_F(DamagedSpritesheetFolder, NewBytesForAFailedSheetAreDecodedAgain)
{
    QSignalSpy Failed(m_pManager.get(), &TSpritesheetManager::spritesheetUncompressFailed);
    m_pManager->spritesheet(m_Damaged);
    // Adding new bytes for the failed id clears its failure mark.
    m_pManager->addCompressedSpritesheet(m_Damaged, packedBlob(m_Generator.packedSpritesheet(0)));
    EXPECT_FALSE(m_pManager->hasFailed(m_Damaged));
    // Evict the placeholder, then the repaired sheet decodes.
    m_pManager->spritesheet(m_Generator.spritesheets()[1].m_File);
    m_pManager->spritesheet(m_Generator.spritesheets()[2].m_File);
    // After eviction, this request decodes the repaired bytes, and the failure count stays at one.
    const TSpritesheetPointer pImage = m_pManager->spritesheet(m_Damaged);
    ASSERT_TRUE(pImage);
    EXPECT_EQ(*pImage, m_Generator.spritesheetImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(Failed.count(), 1);
}

TEST_F(DamagedSpritesheetFolder, NewBytesReplaceThePlaceholderAtOnce)
{
    ASSERT_EQ(QColor(m_pManager->spritesheet(m_Damaged)->pixel(0, 0)), QColor(Qt::magenta));
    // Nothing is evicted this time, yet the next request returns the real sheet, so adding bytes
    // also discards the cached placeholder.
    m_pManager->addCompressedSpritesheet(m_Damaged, packedBlob(m_Generator.packedSpritesheet(0)));
    const TSpritesheetPointer pImage = m_pManager->spritesheet(m_Damaged);
    ASSERT_TRUE(pImage);
    EXPECT_EQ(*pImage, m_Generator.spritesheetImage(0).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(SpritesheetCache, LookupKeepsAnEntryAndTheLeastRecentlyUsedGoes)
{
    // Capacity two. Looking up A makes B the oldest entry, so inserting C evicts B, not A.
    TSpritesheetCache Cache(2);
    const auto pA = std::make_shared<QImage>();
    const auto pB = std::make_shared<QImage>();
    const auto pC = std::make_shared<QImage>();
    Cache.insert(QStringLiteral("A"), pA);
    Cache.insert(QStringLiteral("B"), pB);
    EXPECT_EQ(Cache.find(QStringLiteral("A")), pA);
    Cache.insert(QStringLiteral("C"), pC);
    EXPECT_EQ(Cache.find(QStringLiteral("A")), pA);
    EXPECT_EQ(Cache.find(QStringLiteral("C")), pC);
    EXPECT_FALSE(Cache.find(QStringLiteral("B")));
    EXPECT_EQ(Cache.size(), 2u);
}

TEST(SpritesheetCache, PresentIdKeepsItsImageAndCapacityBelowOneStaysUsable)
{
    TSpritesheetCache Cache(3);
    const auto pFirst = std::make_shared<QImage>();
    Cache.insert(QStringLiteral("A"), pFirst);
    // Inserting an id that is already present keeps the first image and adds no entry.
    Cache.insert(QStringLiteral("A"), std::make_shared<QImage>());
    EXPECT_EQ(Cache.find(QStringLiteral("A")), pFirst);
    EXPECT_EQ(Cache.size(), 1u);

    // Capacity 0 behaves like capacity 1: the newest entry is kept.
    TSpritesheetCache Empty(0);
    Empty.insert(QStringLiteral("A"), pFirst);
    Empty.insert(QStringLiteral("B"), pFirst);
    EXPECT_EQ(Empty.size(), 1u);
    EXPECT_TRUE(Empty.find(QStringLiteral("B")));
}

TEST(SpritesheetCache, PresentIdInAFullCacheEvictsNothing)
{
    TSpritesheetCache Cache(2);
    const auto pA = std::make_shared<QImage>();
    const auto pB = std::make_shared<QImage>();
    Cache.insert(QStringLiteral("A"), pA);
    Cache.insert(QStringLiteral("B"), pB);
    // Re-inserting A into a full cache neither replaces A nor evicts B.
    Cache.insert(QStringLiteral("A"), std::make_shared<QImage>());
    EXPECT_EQ(Cache.find(QStringLiteral("A")), pA);
    EXPECT_EQ(Cache.find(QStringLiteral("B")), pB);
}

struct TCacheSizeCase
{
    quint64 m_Memory;
    qint32 m_Sheets;
};

class DefaultSpritesheetCacheSize : public ::testing::TestWithParam<TCacheSizeCase>
{
};

TEST_P(DefaultSpritesheetCacheSize, FollowsThePhysicalMemory)
{
    EXPECT_EQ(defaultSpritesheetCacheSize(GetParam().m_Memory), GetParam().m_Sheets);
}

constexpr quint64 GiB = 1024ULL * 1024ULL * 1024ULL;
// Memory up to 4 GiB gives 350 sheets. Above that, one sheet is added per 1200000 bytes, capped at
// 2350. For example, 6 GiB is 2147483648 bytes over the threshold, and 2147483648 / 1200000 = 1789
// extra sheets.
INSTANTIATE_TEST_SUITE_P(Memory, DefaultSpritesheetCacheSize,
                         ::testing::Values(TCacheSizeCase{0, 350}, TCacheSizeCase{2 * GiB, 350},
                                           TCacheSizeCase{4 * GiB, 350},
                                           TCacheSizeCase{4 * GiB + 1200000, 351},
                                           TCacheSizeCase{4 * GiB + 1199999, 350},
                                           TCacheSizeCase{6 * GiB, 350 + 1789}, TCacheSizeCase{8 * GiB, 2350},
                                           TCacheSizeCase{1024 * GiB, 2350}));

TEST(ConfiguredSpritesheetCacheSize, DefaultsFromMemoryAndRaisesSmallValuesToTwo)
{
    QTemporaryDir Base;
    ASSERT_TRUE(Base.isValid());
    ASSERT_TRUE(QDir(Base.path()).mkpath(QStringLiteral("conf")));
    const QString IniPath = Base.path() + QStringLiteral("/conf/config.ini");
    // A new config is built after each write of the ini file, so each one sees the current file.
    auto makeConfig = [&]
    {
        return quelm::config::TQuelmConfig(std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
    };
    {
        QFile File(IniPath);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("[GRAPHICS]\nmaximumNumberOfEffects=200\n");
    }
    {
        auto Config = makeConfig();
        // With no spritesheetCacheSize key, the size follows memory: 2350 for 8 GiB.
        EXPECT_EQ(configuredSpritesheetCacheSize(Config, 8 * GiB), 2350);
    }
    {
        QFile File(IniPath);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write("[GRAPHICS]\nspritesheetCacheSize=1\n");
    }
    {
        auto Config = makeConfig();
        // A configured value of 1 is raised to 2, and the raised value is also written back to the
        // file.
        EXPECT_EQ(configuredSpritesheetCacheSize(Config, 8 * GiB), 2);
    }
    QSettings Stored(IniPath, QSettings::IniFormat);
    EXPECT_EQ(Stored.value(QStringLiteral("GRAPHICS/spritesheetCacheSize")).toInt(), 2);
}

} // namespace
