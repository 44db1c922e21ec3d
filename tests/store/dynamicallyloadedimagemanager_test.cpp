/*
 * These tests drive TDynamicallyLoadedImageManager against a local scripted HTTP server, through a
 * shared download pool and a synchronous decoder. Requests go in through requestImage, and answers
 * come back as imageReady or imageDownloadOrDecodingError signals, which the fixture collects into
 * two lists. Tests poll with waitUntil until enough answers have arrived, because downloads finish
 * on the event loop. The cases cover requests refused before any traffic, downloads shared by
 * equal requests, the URL built from base, edge length and name, and which responses decode to a
 * ready image. They also cover replies nobody waits for and the disk cache's keeping, eviction and
 * damaged-file rules.
 */
#include "store/dynamicallyloadedimagemanager.h"

#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/storeimagediskcache.h"

#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using quelm::store::TDynamicallyLoadedImageManager;
using quelm::store::TImageRequest;
using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::test::waitUntil;

namespace
{

// Encodes a square one-colour image of the given edge in the given format. If Qt has no writer for
// the format, save fails and the returned bytes stay empty, which the jpeg case guards against.
QByteArray imageBytes(int Edge, const char* pFormat = "PNG")
{
    QImage Image(Edge, Edge, QImage::Format_ARGB32);
    Image.fill(QColor(10, 120, 200));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, pFormat);
    return Bytes;
}

// The one-hour max-age lets the response be stored by the disk cache that the cache test installs.
TScriptedHttpResponse cacheable(const QByteArray& Body)
{
    TScriptedHttpResponse Response = TScriptedHttpResponse::bytes(Body, "image/png");
    Response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
    return Response;
}

class ShopImages : public ::testing::Test
{
protected:
    // Points the manager at the server's /img base and records every answer, so tests read results
    // from m_Ready and m_Failed rather than from signal spies.
    ShopImages()
    {
        m_Manager.setImageBaseUrl(m_Server.url(QStringLiteral("/img")));
        QObject::connect(&m_Manager, &TDynamicallyLoadedImageManager::imageReady,
                         [this](const TImageRequest& Request, const QImage& Image) {
                             m_Ready.push_back({Request, Image});
                         });
        QObject::connect(&m_Manager, &TDynamicallyLoadedImageManager::imageDownloadOrDecodingError,
                         [this](const TImageRequest& Request) { m_Failed.push_back(Request); });
    }

    // Ready and failed answers are counted together, so this returns true once Count requests were
    // answered either way, and false if waitUntil gives up first.
    bool waitForAnswers(std::size_t Count)
    {
        return waitUntil([&] { return m_Ready.size() + m_Failed.size() >= Count; });
    }

    struct TReady
    {
        TImageRequest request;
        QImage image;
    };

    TTestHttpServer m_Server;
    // The pool is held by the test as well, so tests can count its open downloads and emit its
    // signals directly.
    std::shared_ptr<shared::TDownloadPool> m_pPool = std::make_shared<shared::TDownloadPool>(
        6, std::make_shared<shared::QNetworkAccessManagerWrapper>(std::make_shared<QNetworkAccessManager>()));
    // The decoder the game client gives the shop images.
    std::shared_ptr<quelm::sprites::TSpritesheetDecompressorSynchronous> m_pDecoder =
        std::make_shared<quelm::sprites::TSpritesheetDecompressorSynchronous>(
            TDynamicallyLoadedImageManager::imageDecodeLimits());
    // Declared after m_pPool and m_pDecoder because members initialise in declaration order and
    // this initialiser reads both.
    TDynamicallyLoadedImageManager m_Manager{m_pPool, m_pDecoder};
    std::vector<TReady> m_Ready;
    std::vector<TImageRequest> m_Failed;
};

// Each case must fail inside requestImage itself, with exactly one failure carrying the same
// request and no open download. By the end, no request may have reached the server.
TEST_F(ShopImages, RefusedRequestsFailAtOnceWithoutTraffic)
{
    struct TCase
    {
        const char* pName;
        QUrl baseUrl;
        TImageRequest request;
    };
    const QUrl Good = m_Server.url(QStringLiteral("/img"));
    const std::vector<TCase> Cases{
        {"32 x 64", Good, {QStringLiteral("alpha.png"), 32, 64}},
        {"48 x 48", Good, {QStringLiteral("alpha.png"), 48, 48}},
        {"default request", Good, {}},
        {"no base URL", QUrl(), {QStringLiteral("alpha.png"), 64, 64}},
        {"plain http to another host",
         QUrl(QStringLiteral("http://images.test/img")),
         {QStringLiteral("a.png"), 64, 64}},
        {"file base", QUrl(QStringLiteral("file:///tmp")), {QStringLiteral("a.png"), 64, 64}},
        {"base with a query", m_Server.url(QStringLiteral("/img?x=1")), {QStringLiteral("a.png"), 64, 64}},
        {"parent folder", Good, {QStringLiteral("../secret.png"), 64, 64}},
        {"dot dot inside", Good, {QStringLiteral("a..png"), 64, 64}},
        {"slash", Good, {QStringLiteral("a/b.png"), 64, 64}},
        {"backslash", Good, {QStringLiteral("a\\b.png"), 64, 64}},
        {"hidden name", Good, {QStringLiteral(".png"), 64, 64}},
        {"query in the name", Good, {QStringLiteral("a.png?x"), 64, 64}},
        {"encoded slash", Good, {QStringLiteral("a%2Fb.png"), 64, 64}},
        {"empty name", Good, {QString(), 64, 64}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        // The failure list is cleared per case, and the base URL set below overrides the
        // fixture's, so cases cannot leak into each other.
        m_Failed.clear();
        m_Manager.setImageBaseUrl(Case.baseUrl);
        m_Manager.requestImage(Case.request);
        // This is an ASSERT with no waiting, because the failure must already be recorded when
        // requestImage returns.
        ASSERT_EQ(m_Failed.size(), 1u);
        EXPECT_EQ(m_Failed[0], Case.request);
        EXPECT_EQ(m_pPool->numberOfOpenDownloads(), 0);
    }
    EXPECT_TRUE(m_Server.requests().isEmpty());
}

// Of the three requests, two are equal, so only two answers and one server hit per size are
// expected. The size becomes a path segment, giving /img/64/alpha.png and /img/32/alpha.png.
TEST_F(ShopImages, EqualRequestsShareOneDownloadAndEachSizeHasItsOwnUrl)
{
    m_Server.setResponse("/img/64/alpha.png", TScriptedHttpResponse::bytes(imageBytes(64), "image/png"));
    m_Server.setResponse("/img/32/alpha.png", TScriptedHttpResponse::bytes(imageBytes(32), "image/png"));
    const TImageRequest Large{QStringLiteral("alpha.png"), 64, 64};
    const TImageRequest Small{QStringLiteral("alpha.png"), 32, 32};

    m_Manager.requestImage(Large);
    m_Manager.requestImage(Large);
    m_Manager.requestImage(Small);
    ASSERT_TRUE(waitForAnswers(2));
    // The predicate is never true, so this waits the full 50 to let any extra answer for the
    // duplicate request arrive before the counts are checked.
    waitUntil([] { return false; }, 50);

    EXPECT_TRUE(m_Failed.empty());
    ASSERT_EQ(m_Ready.size(), 2u);
    EXPECT_EQ(m_Server.requestCount("/img/64/alpha.png"), 1);
    EXPECT_EQ(m_Server.requestCount("/img/32/alpha.png"), 1);
    for (const auto& Ready : m_Ready)
    {
        // A ready image must have the requested size and be converted to premultiplied ARGB32.
        EXPECT_EQ(Ready.image.size(), QSize(Ready.request.width, Ready.request.height));
        EXPECT_EQ(Ready.image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

TEST_F(ShopImages, ABaseUrlEndingInASlashGetsNoSecondSlash)
{
    // Here the base /img/ must still give the path /img/64/alpha.png rather than one with a
    // doubled slash.
    m_Manager.setImageBaseUrl(m_Server.url(QStringLiteral("/img/")));
    m_Server.setResponse("/img/64/alpha.png", TScriptedHttpResponse::bytes(imageBytes(64), "image/png"));
    m_Manager.requestImage({QStringLiteral("alpha.png"), 64, 64});
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(m_Ready.size(), 1u);
    ASSERT_EQ(m_Server.requests().size(), 1);
    EXPECT_EQ(m_Server.requests()[0].path, "/img/64/alpha.png");
}

TEST_F(ShopImages, OnlyADecodableImageOfTheRequestedSizeIsReady)
{
    struct TCase
    {
        const char* pName;
        TScriptedHttpResponse response;
        bool ready;
    };
    // The redirect points at another path on the same server that serves a valid 64-pixel image,
    // so following it must end in a ready image.
    TScriptedHttpResponse Redirect = TScriptedHttpResponse::statusOnly(302);
    Redirect.headers.append(
        qMakePair(QByteArray("Location"), m_Server.url(QStringLiteral("/real/64.png")).toEncoded()));
    m_Server.setResponse("/real/64.png", TScriptedHttpResponse::bytes(imageBytes(64), "image/png"));
    const std::vector<TCase> Cases{
        {"good png", TScriptedHttpResponse::bytes(imageBytes(64), "image/png"), true},
        {"another image format", TScriptedHttpResponse::bytes(imageBytes(64, "BMP"), "image/bmp"), true},
        {"jpeg", TScriptedHttpResponse::bytes(imageBytes(64, "JPG"), "image/jpeg"), true},
        // A GIF with a small screen whose frame claims about 11000 x 11000 pixels.
        {"gif",
         TScriptedHttpResponse::bytes(QByteArray::fromBase64("R0lGODdhcAUucm9AZCwsAAAAAAAAAB4sLCwsADMs"),
                                      "image/gif"),
         false},
        {"redirect to an image", Redirect, true},
        {"not an image", TScriptedHttpResponse::bytes("<html>sorry</html>", "text/html"), false},
        {"wrong size", TScriptedHttpResponse::bytes(imageBytes(16), "image/png"), false},
        {"empty body", TScriptedHttpResponse::bytes(QByteArray(), "image/png"), false},
        {"oversized",
         TScriptedHttpResponse::bytes(
             QByteArray(TDynamicallyLoadedImageManager::MaximumImageDownloadSize + 1, 'x')),
         false},
        {"not found", TScriptedHttpResponse::statusOnly(404), false},
        {"server error", TScriptedHttpResponse::statusOnly(500), false},
    };
    int Number = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        // Without a JPEG writer the body would be empty and the case would fail for an unrelated
        // reason, so this stops it with a clear message.
        if (QByteArray(Case.pName) == "jpeg")
        {
            ASSERT_FALSE(imageBytes(64, "JPG").isEmpty()) << "no JPEG writer here";
        }
        m_Ready.clear();
        m_Failed.clear();
        // Each case gets its own name and so its own server path, so no earlier download, cache
        // entry or pending request can answer it; the names run case1.png, case2.png and so on.
        const QString Name = QStringLiteral("case%1.png").arg(++Number);
        m_Server.setResponse(QByteArray("/img/64/") + Name.toLatin1(), Case.response);
        const TImageRequest Request{Name, 64, 64};
        m_Manager.requestImage(Request);
        ASSERT_TRUE(waitForAnswers(1));
        EXPECT_EQ(m_Ready.size(), Case.ready ? 1u : 0u);
        EXPECT_EQ(m_Failed.size(), Case.ready ? 0u : 1u);
        // Whichever list received the answer must hold the very request that was made.
        const TImageRequest Answered = Case.ready ? m_Ready.at(0).request : m_Failed.at(0);
        EXPECT_EQ(Answered, Request);
    }
}

// Pool and decoder signals for a URL with no pending request must emit nothing from the manager.
TEST_F(ShopImages, AnswersNobodyWaitsForChangeNothing)
{
    QSignalSpy Ready(&m_Manager, &TDynamicallyLoadedImageManager::imageReady);
    QSignalSpy Failed(&m_Manager, &TDynamicallyLoadedImageManager::imageDownloadOrDecodingError);
    emit m_pPool->success(m_Server.url(QStringLiteral("/img/64/alpha.png")), imageBytes(64));
    emit m_pPool->failed(m_Server.url(QStringLiteral("/img/64/alpha.png")),
                         QNetworkReply::ContentNotFoundError, QStringLiteral("gone"));
    emit m_pDecoder->decompressingSpritesheetFinished(
        m_Server.url(QStringLiteral("/img/64/alpha.png")).toString(),
        std::make_shared<QImage>(64, 64, QImage::Format_ARGB32));
    EXPECT_EQ(Ready.count(), 0);
    EXPECT_EQ(Failed.count(), 0);

    // A request answered once is no longer pending: a repeated answer is ignored as well.
    m_Server.setResponse("/img/64/alpha.png", TScriptedHttpResponse::bytes(imageBytes(64), "image/png"));
    m_Manager.requestImage({QStringLiteral("alpha.png"), 64, 64});
    // Waits until the real download has answered, which removes the request from the pending ones,
    // so the extra success emitted next must not produce a second imageReady.
    ASSERT_TRUE(waitUntil([&] { return Ready.count() == 1; }));
    emit m_pPool->success(m_Server.url(QStringLiteral("/img/64/alpha.png")), imageBytes(64));
    EXPECT_EQ(Ready.count(), 1);
    EXPECT_EQ(Failed.count(), 0);
}

TEST_F(ShopImages, TheDiskCacheKeepsImagesOnlyAndAnswersRepeatedRequests)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QDir CacheFolder(Folder.filePath(QStringLiteral("storeimages")));
    m_Manager.setCacheDirectory(CacheFolder);
    m_Server.setResponse("/img/64/alpha.png", cacheable(imageBytes(64)));
    m_Server.setResponse("/img/64/broken.png", cacheable("not an image"));

    // In round one both names are downloaded. In round two the image must come from the disk cache
    // while the broken body is fetched again, because it was never cached; the counts below check
    // this.
    for (int Round = 1; Round <= 2; ++Round)
    {
        SCOPED_TRACE(Round);
        m_Ready.clear();
        m_Failed.clear();
        m_Manager.requestImage({QStringLiteral("alpha.png"), 64, 64});
        m_Manager.requestImage({QStringLiteral("broken.png"), 64, 64});
        ASSERT_TRUE(waitForAnswers(2));
        EXPECT_EQ(m_Ready.size(), 1u);
        EXPECT_EQ(m_Failed.size(), 1u);
    }
    // The image came from the cache the second time; what is not an image was never kept.
    EXPECT_EQ(m_Server.requestCount("/img/64/alpha.png"), 1);
    EXPECT_EQ(m_Server.requestCount("/img/64/broken.png"), 2);
    // Exactly one file is expected in the cache folder: the entry for alpha.png.
    EXPECT_EQ(CacheFolder.entryList(QDir::Files).size(), 1);
}

TEST(StoreImageDiskCache, DropsTheOldestEntriesBeyondItsSize)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QByteArray Image = imageBytes(64);
    const auto insert = [&Image](quelm::store::TStoreImageDiskCache& Cache, const QUrl& Url)
    {
        QNetworkCacheMetaData MetaData;
        MetaData.setUrl(Url);
        MetaData.setSaveToDisk(true);
        QIODevice* pDevice = Cache.prepare(MetaData);
        ASSERT_NE(pDevice, nullptr);
        pDevice->write(Image);
        Cache.insert(pDevice);
    };
    // A separate cache in its own subfolder, with a 1 MiB limit, measures how much one stored
    // entry counts toward the cache size, which must exceed the raw image bytes.
    qint64 EntrySize = 0;
    {
        quelm::store::TStoreImageDiskCache Measure(QDir(Folder.filePath(QStringLiteral("measure"))), 1 << 20);
        insert(Measure, QUrl(QStringLiteral("https://images.test/64/0.png")));
        EntrySize = Measure.cacheSize();
        ASSERT_GT(EntrySize, Image.size());
    }
    // Room for three entries and a half.
    quelm::store::TStoreImageDiskCache Cache(QDir(Folder.path()), 3 * EntrySize + EntrySize / 2);

    std::vector<QUrl> Urls;
    for (int Number = 0; Number < 5; ++Number)
    {
        Urls.push_back(QUrl(QStringLiteral("https://images.test/64/%1.png").arg(Number)));
        insert(Cache, Urls.back());
    }
    EXPECT_LE(Cache.cacheSize(), Cache.maximumCacheSize());
    int Kept = 0;
    for (const QUrl& Url : Urls)
    {
        Kept += Cache.metaData(Url).isValid() ? 1 : 0;
    }
    EXPECT_EQ(Kept, 3);
    // The entry just written is never the one dropped.
    ASSERT_TRUE(Cache.metaData(Urls.back()).isValid());
    // data hands back a device that the caller deletes, so it is held in a unique_ptr.
    std::unique_ptr<QIODevice> pData(Cache.data(Urls.back()));
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->readAll(), Image);

    // A prepared entry whose reply failed is removed, never written.
    QNetworkCacheMetaData Failed;
    Failed.setUrl(QUrl(QStringLiteral("https://images.test/64/f.png")));
    Failed.setSaveToDisk(true);
    QIODevice* pFailed = Cache.prepare(Failed);
    ASSERT_NE(pFailed, nullptr);
    pFailed->write(Image);
    // Removing the URL before insert stands for a reply that failed after prepare; the later
    // insert must then not create an entry.
    Cache.remove(Failed.url());
    Cache.insert(pFailed);
    EXPECT_FALSE(Cache.metaData(Failed.url()).isValid());

    // A damaged entry file reads as no entry.
    for (const QString& Name : QDir(Folder.path()).entryList({QStringLiteral("*.cache")}, QDir::Files))
    {
        QFile File(QDir(Folder.path()).filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("damaged");
    }
    EXPECT_FALSE(Cache.metaData(Urls.back()).isValid());
    // A damaged file yields neither metadata nor a data device.
    EXPECT_EQ(Cache.data(Urls.back()), nullptr);
}

} // namespace
