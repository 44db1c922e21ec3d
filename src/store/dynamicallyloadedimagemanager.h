#pragma once

#include "sprites/decodespritesheet.h"
#include "sprites/spritesheettypes.h"
#include "store/imagerequest.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkReply>

#include <map>
#include <memory>
#include <optional>

namespace shared
{
class TDownloadPool;
}

namespace quelm::sprites
{
class TSpritesheetDecompressor;
}

namespace quelm::store
{

// Downloads the shop's images by name and size from the image server the game server announces,
// keeps them in a disk cache and hands them decoded to every view that asks. Requests that lead to
// the same image share one download and are answered by one signal.
class TDynamicallyLoadedImageManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 CacheSizeBytes = 10485760;
    // The largest body taken for one image; a shop image is a few KiB.
    static constexpr qint64 MaximumImageDownloadSize = 1024 * 1024;
    static constexpr int MaximumImageEdgeLength = 64;

    // What the decoder of shop images takes: PNG, BMP and JPEG, whose headers state the picture's
    // own size, no larger than the largest image asked for.
    static sprites::TImageDecodeLimits imageDecodeLimits();

    TDynamicallyLoadedImageManager(std::shared_ptr<::shared::TDownloadPool> pDownloadPool,
                                   std::shared_ptr<sprites::TSpritesheetDecompressor> pImageDecoder,
                                   QObject* pParent = nullptr);
    ~TDynamicallyLoadedImageManager() override;

    void setCacheDirectory(const QDir& Directory);
    // Only an https address without query or fragment is used (plain http only on the loopback
    // host); with any other every request fails at once.
    void setImageBaseUrl(const QUrl& BaseUrl);
    const QUrl& imageBaseUrl() const { return m_ImageBaseUrl; }
    void requestImage(const TImageRequest& ImageRequest);

    // The image's address, or none when the base URL, the size or the name is not acceptable.
    // Names are letters, digits, '_', '-' and '.', start with a letter or digit and hold no "..".
    static std::optional<QUrl> imageUrl(const QUrl& BaseUrl, const TImageRequest& ImageRequest);

signals:
    void imageReady(const quelm::store::TImageRequest& ImageRequest, const QImage& Image);
    void imageDownloadOrDecodingError(const quelm::store::TImageRequest& ImageRequest);

private slots:
    void onDownloadSuccess(const QUrl& Url, const QByteArray& ImageData);
    void onDownloadError(const QUrl& Url, QNetworkReply::NetworkError ErrorCode, const QString& ErrorString);
    void onImageDecompressionFinished(const quelm::sprites::TSpritesheetID& FullImageUrl,
                                      const quelm::sprites::TSpritesheetPointer& pImagePointer);

private:
    std::optional<TImageRequest> takePendingDownload(const QUrl& Url);

    std::shared_ptr<::shared::TDownloadPool> m_pDownloadPool;
    std::shared_ptr<sprites::TSpritesheetDecompressor> m_pImageDecoder;
    QUrl m_ImageBaseUrl;
    std::multimap<QUrl, TImageRequest> m_PendingDownloads;
    std::multimap<QString, TImageRequest> m_PendingDecodes;
};

} // namespace quelm::store
