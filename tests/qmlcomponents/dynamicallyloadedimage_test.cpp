/*
 * Tests the dynamically loaded image item and its QML multi-image wrapper against a local HTTP
 * server. The fixture points the image manager's base URL at the server's /img path, and the
 * scripted paths show requests going to /img/<edge>/<key>. Items are created from QML text and
 * parented into the document overlay. Tests switch keys and managers and invoke the loading-delay
 * slot directly rather than waiting for it. They also emit imageReady on the manager to hand over
 * images, and paint onto a black canvas to check where pixels land. Held responses keep a request
 * pending so only injected images reach the item.
 */
#include "qmlcomponents/dynamicallyloadedimagequickitem.h"

#include "shared/downloadpool.h"
#include "shared/networkaccessmanagerwrapper.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "store/dynamicallyloadedimagemanager.h"

#include "compileddocuments.h"
#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QQmlProperty>

#include <gtest/gtest.h>

#include <memory>

namespace quelm::qmlcomponents
{
namespace
{

using test::TScriptedHttpResponse;

// Encodes a square solid-colour image as PNG bytes, in the form the server delivers.
QByteArray pngOf(int Edge, const QColor& Color)
{
    QImage Image(Edge, Edge, QImage::Format_ARGB32);
    Image.fill(Color);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, "PNG");
    return Bytes;
}

// Shop images from a local image server, shown by items in a window.
class RunTimeLoadedImage : public ::testing::Test
{
protected:
    // Set before any item exists, so every request through m_Manager reaches the test server.
    RunTimeLoadedImage() { m_Manager.setImageBaseUrl(m_Server.url(QStringLiteral("/img"))); }

    // Resetting m_pItem destroys the previous item, so one item is alive at a time; the returned
    // pointer is owned by m_pItem. The edge sets both the size and the path segment of the
    // request, e.g. 64 gives /img/64/<key>.
    TDynamicallyLoadedImageQuickItem* makeItem(int Edge)
    {
        m_pItem.reset(m_Documents.createFromText(
            QByteArray("import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\nDynamicallyLoadedImage { "
                       "width: ") +
            QByteArray::number(Edge) + "; height: " + QByteArray::number(Edge) + " }\n"));
        m_pItem->setParentItem(m_Documents.overlay());
        return qobject_cast<TDynamicallyLoadedImageQuickItem*>(m_pItem.get());
    }

    // Calls the slot by name through the meta-object, so the test need not wait for the real
    // delay.
    static void elapseLoadingDelay(TDynamicallyLoadedImageQuickItem* pItem)
    {
        QMetaObject::invokeMethod(pItem, "onLoadingDelayElapsedShowAppropriateIcon");
    }

    // The black fill marks every pixel the item leaves unpainted, which the fitting test reads as
    // outside the image.
    static QImage painted(TDynamicallyLoadedImageQuickItem* pItem)
    {
        QImage Canvas(static_cast<int>(pItem->width()), static_cast<int>(pItem->height()),
                      QImage::Format_ARGB32);
        Canvas.fill(Qt::black);
        QPainter Painter(&Canvas);
        pItem->paint(&Painter);
        return Canvas;
    }

    test::TCompiledDocuments m_Documents;
    test::TTestHttpServer m_Server;
    std::shared_ptr<::shared::TDownloadPool> m_pPool = std::make_shared<::shared::TDownloadPool>(
        6,
        std::make_shared<::shared::QNetworkAccessManagerWrapper>(std::make_shared<QNetworkAccessManager>()));
    store::TDynamicallyLoadedImageManager m_Manager{
        m_pPool, std::make_shared<sprites::TSpritesheetDecompressorSynchronous>()};
    // Declared last so it is destroyed first, before the manager and server it refers to.
    std::unique_ptr<QQuickItem> m_pItem;
};

TEST_F(RunTimeLoadedImage, ShowsTheDeliveredImageFromTheServer)
{
    m_Server.setResponse("/img/64/alpha", TScriptedHttpResponse::bytes(pngOf(64, Qt::blue), "image/png"));
    auto* pItem = makeItem(64);
    ASSERT_FALSE(pItem->shownImage().isNull());
    // With neither key nor manager set, the item already shows the error picture, not an empty
    // image.
    EXPECT_EQ(pItem->shownImage(), TDynamicallyLoadedImageQuickItem::errorImage());
    pItem->setImageKey(QStringLiteral("alpha"));
    pItem->setDynamicallyLoadedImageManager(&m_Manager);
    ASSERT_TRUE(test::waitUntil([&] { return pItem->shownImage().pixelColor(0, 0) == QColor(Qt::blue); }));
    // A 64-pixel image in a 64-pixel item fills it, so even the bottom-right pixel is blue.
    EXPECT_EQ(painted(pItem).pixelColor(63, 63), QColor(Qt::blue));
    EXPECT_EQ(m_Server.requests().size(), 1);
}

// The item fits whatever image it is handed: never enlarged, shrunk keeping its shape, centred.
TEST_F(RunTimeLoadedImage, FitsTheImageIntoTheItemWithoutEnlargingIt)
{
    struct TCase
    {
        const char* pName;
        int itemEdge;
        QSize image;
        QPoint inside;
        QPoint outside;
    };
    // Worked placement: a 32 image in a 64 item sits at offset (64-32)/2 = 16, so (16,16) is blue
    // and (15,15) black. A 64 image in a 32 item scales to 32 and fills it. A 64x32 image in a 32
    // item scales by half to 32x16, offset (32-16)/2 = 8 vertically, so row 8 is blue and row 7
    // black.
    const TCase Cases[] = {
        {"small image centred", 64, {32, 32}, {16, 16}, {15, 15}},
        {"large image shrunk", 32, {64, 64}, {31, 31}, {-1, -1}},
        {"wide image shrunk and centred", 32, {64, 32}, {0, 8}, {0, 7}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.pName);
        // The held response never answers, so only the image emitted below reaches the item.
        m_Server.setResponse("/img/" + QByteArray::number(Case.itemEdge) + "/alpha",
                             TScriptedHttpResponse::held());
        auto* pItem = makeItem(Case.itemEdge);
        pItem->setDynamicallyLoadedImageManager(&m_Manager);
        pItem->setImageKey(QStringLiteral("alpha"));
        QImage Image(Case.image, QImage::Format_ARGB32);
        Image.fill(Qt::blue);
        // The request carries the same key and edge as the item, so the item accepts this image as
        // its own.
        emit m_Manager.imageReady(store::TImageRequest{QStringLiteral("alpha"), Case.itemEdge, Case.itemEdge},
                                  Image);
        const QImage Canvas = painted(pItem);
        EXPECT_EQ(Canvas.pixelColor(Case.inside), QColor(Qt::blue));
        // A negative x marks a case whose image fills the item, leaving no outside pixel to check.
        if (Case.outside.x() >= 0)
        {
            EXPECT_EQ(Canvas.pixelColor(Case.outside), QColor(Qt::black));
        }
    }
}

TEST_F(RunTimeLoadedImage, ALateAnswerForAnEarlierKeyIsIgnored)
{
    m_Server.setResponse("/img/64/first", TScriptedHttpResponse::held());
    m_Server.setResponse("/img/64/second", TScriptedHttpResponse::bytes(pngOf(64, Qt::red), "image/png"));
    auto* pItem = makeItem(64);
    pItem->setDynamicallyLoadedImageManager(&m_Manager);
    pItem->setImageKey(QStringLiteral("first"));
    // The first request must be pending before the delay is elapsed, so the loading picture is the
    // one expected.
    ASSERT_TRUE(m_Server.waitForRequests(1));
    // The answer is slow: the loading picture shows.
    elapseLoadingDelay(pItem);
    EXPECT_EQ(pItem->shownImage(), TDynamicallyLoadedImageQuickItem::loadingImage());

    pItem->setImageKey(QStringLiteral("second"));
    ASSERT_TRUE(test::waitUntil([&] { return pItem->shownImage().pixelColor(0, 0) == QColor(Qt::red); }));
    // Arrives after the second key's image, yet the item keeps red because the key no longer
    // matches.
    emit m_Manager.imageReady(store::TImageRequest{QStringLiteral("first"), 64, 64},
                              QImage::fromData(pngOf(64, Qt::yellow)));
    EXPECT_EQ(pItem->shownImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(RunTimeLoadedImage, UnservedSizesAndEmptyKeysShowTheErrorPicture)
{
    // 48 is not a served size, which the manager refuses once it is attached.
    auto* pItem = makeItem(48);
    pItem->setImageKey(QStringLiteral("alpha"));
    elapseLoadingDelay(pItem);
    EXPECT_EQ(pItem->shownImage(), TDynamicallyLoadedImageQuickItem::loadingImage());
    // Only 32 and 64 pixel images are served: the manager refuses at once.
    pItem->setDynamicallyLoadedImageManager(&m_Manager);
    EXPECT_EQ(pItem->shownImage(), TDynamicallyLoadedImageQuickItem::errorImage());

    // An empty key shows the error picture even after the delay, and no request ever reaches the
    // server.
    pItem->setImageKey(QString());
    elapseLoadingDelay(pItem);
    EXPECT_EQ(pItem->shownImage(), TDynamicallyLoadedImageQuickItem::errorImage());
    EXPECT_TRUE(m_Server.requests().isEmpty());
}

TEST_F(RunTimeLoadedImage, VisibilityTogglesDoNotRepeatAPendingRequest)
{
    m_Server.setResponse("/img/64/gamma", TScriptedHttpResponse::held());
    auto* pItem = makeItem(64);
    pItem->setDynamicallyLoadedImageManager(&m_Manager);
    pItem->setImageKey(QStringLiteral("gamma"));
    pItem->setVisible(false);
    pItem->setVisible(true);
    pItem->setVisible(false);
    pItem->setVisible(true);
    ASSERT_TRUE(m_Server.waitForRequests(1));
    // Lets any queued duplicate request go out before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Server.requests().size(), 1);
}

TEST(RunTimeLoadedMultiImage, PagesThroughItsImagesWithButtonsOnlyWhereThereIsMore)
{
    test::TCompiledDocuments Documents;
    std::unique_ptr<QQuickItem> pRoot(Documents.createFromText(
        "import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\nDynamicallyLoadedMultiImage { width: 64; height: "
        "64 }\n"));
    ASSERT_NE(pRoot, nullptr);
    pRoot->setParentItem(Documents.overlay());
    // Parts are found by objectName, so the QML names must match these strings.
    auto* pImage =
        pRoot->findChild<TDynamicallyLoadedImageQuickItem*>(QStringLiteral("dynamicallyLoadedImage"));
    auto* pPrevious = pRoot->findChild<QQuickItem*>(QStringLiteral("previousImageButton"));
    auto* pNext = pRoot->findChild<QQuickItem*>(QStringLiteral("nextImageButton"));
    ASSERT_NE(pImage, nullptr);
    ASSERT_NE(pPrevious, nullptr);
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pImage->imageKey(), QString());
    EXPECT_FALSE(pPrevious->isVisible());
    EXPECT_FALSE(pNext->isVisible());

    pRoot->setProperty("imageIdentifiers", QStringList{"a", "b", "c"});
    EXPECT_EQ(pImage->imageKey(), QStringLiteral("a"));
    EXPECT_FALSE(pPrevious->isVisible());
    EXPECT_TRUE(pNext->isVisible());
    // Index 2 is the last of three, so only the previous button shows.
    pRoot->setProperty("currentImageIndex", 2);
    EXPECT_EQ(pImage->imageKey(), QStringLiteral("c"));
    EXPECT_TRUE(pPrevious->isVisible());
    EXPECT_FALSE(pNext->isVisible());
    // A new list starts at its first image.
    pRoot->setProperty("imageIdentifiers", QStringList{"d"});
    EXPECT_EQ(pRoot->property("currentImageIndex").toInt(), 0);
    EXPECT_EQ(pImage->imageKey(), QStringLiteral("d"));
    EXPECT_FALSE(pPrevious->isVisible());
    EXPECT_FALSE(pNext->isVisible());
    // Any QML warning raised while switching lists fails the test and is printed.
    EXPECT_TRUE(Documents.warnings().isEmpty()) << Documents.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::qmlcomponents
