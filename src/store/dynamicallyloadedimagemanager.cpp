/*
 * Turns shop image requests into URLs under the announced base URL, downloads them through the
 * download pool and decodes the bytes with the decompressor. Each request ends in imageReady or
 * imageDownloadOrDecodingError. A request waits in m_PendingDownloads, keyed by URL, until the
 * pool answers. It then moves to m_PendingDecodes, keyed by URL text, until the decoder answers. A
 * request whose URL already waits in either map is not recorded, and the signal for the first
 * request serves it.
 */
#include "store/dynamicallyloadedimagemanager.h"

#include "shared/downloadpool.h"
#include "shared/readonlymemoryblob.h"
#include "sprites/spritesheetdecompressor.h"
#include "store/storeimagediskcache.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace quelm::store
{

namespace
{

Q_LOGGING_CATEGORY(lcStoreImages, "quelm.store.images")

bool isSupportedSize(const TImageRequest& ImageRequest)
{
    // Only square 32 and 64 pixel images are served; any other size fails at once.
    return (ImageRequest.width == 32 && ImageRequest.height == 32) ||
           (ImageRequest.width == 64 && ImageRequest.height == 64);
}

// The name "localhost" matches in any case; otherwise only an IP literal that is a loopback
// address counts, and any other host name parses as a null address and is refused.
bool isLoopbackHost(const QString& Host)
{
    if (Host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
    {
        return true;
    }
    const QHostAddress Address(Host);
    return !Address.isNull() && Address.isLoopback();
}

bool isAcceptableBaseUrl(const QUrl& BaseUrl)
{
    // A query or fragment is refused because the size and name are appended to the URL's text
    // form, where they would land after the query or fragment.
    if (!BaseUrl.isValid() || BaseUrl.host().isEmpty() || BaseUrl.hasQuery() || BaseUrl.hasFragment())
    {
        return false;
    }
    const QString Scheme = BaseUrl.scheme().toLower();
    return Scheme == QLatin1String("https") ||
           (Scheme == QLatin1String("http") && isLoopbackHost(BaseUrl.host()));
}

bool isAcceptableImageName(const QString& Name)
{
    // Slashes are excluded, so a name cannot add path segments. The name may be at most 128
    // characters. "sword_01.png" passes; ".hidden" fails on its first character; "a..b" matches
    // the pattern but is refused by the ".." test.
    static const QRegularExpression Pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]{0,127}$"));
    return Pattern.match(Name).hasMatch() && !Name.contains(QLatin1String(".."));
}

QString imageUrlText(const QUrl& BaseUrl, const TImageRequest& ImageRequest)
{
    QString Text = BaseUrl.toString();
    if (!Text.endsWith(QLatin1Char('/')))
    {
        Text += QLatin1Char('/');
    }
    return Text + QString::number(ImageRequest.width) + QLatin1Char('/') + ImageRequest.imageName;
}

} // namespace

TDynamicallyLoadedImageManager::TDynamicallyLoadedImageManager(
    std::shared_ptr<::shared::TDownloadPool> pDownloadPool,
    std::shared_ptr<sprites::TSpritesheetDecompressor> pImageDecoder, QObject* pParent)
    : QObject(pParent), m_pDownloadPool(std::move(pDownloadPool)), m_pImageDecoder(std::move(pImageDecoder))
{
    // The registration lets TImageRequest travel as a signal argument through queued connections.
    qRegisterMetaType<TImageRequest>("quelm::store::TImageRequest");
    // Hands the pool the 1 MiB limit before any download starts.
    m_pDownloadPool->setMaximumDownloadSize(MaximumImageDownloadSize);
    connect(m_pDownloadPool.get(), &::shared::TDownloadPool::success, this,
            &TDynamicallyLoadedImageManager::onDownloadSuccess);
    connect(m_pDownloadPool.get(), &::shared::TDownloadPool::failed, this,
            &TDynamicallyLoadedImageManager::onDownloadError);
    connect(m_pImageDecoder.get(), &sprites::TSpritesheetDecompressor::decompressingSpritesheetFinished, this,
            &TDynamicallyLoadedImageManager::onImageDecompressionFinished);
}

TDynamicallyLoadedImageManager::~TDynamicallyLoadedImageManager() = default;

void TDynamicallyLoadedImageManager::setCacheDirectory(const QDir& Directory)
{
    // Each call gives the pool a new disk cache of CacheSizeBytes (10 MiB) in the given directory.
    m_pDownloadPool->setCache(new TStoreImageDiskCache(Directory, CacheSizeBytes));
}

sprites::TImageDecodeLimits TDynamicallyLoadedImageManager::imageDecodeLimits()
{
    sprites::TImageDecodeLimits Limits;
    Limits.formats = {"png", "bmp", "jpeg"};
    Limits.maximumEdgeLength = MaximumImageEdgeLength;
    return Limits;
}

void TDynamicallyLoadedImageManager::setImageBaseUrl(const QUrl& BaseUrl)
{
    // An empty URL is taken without a warning. An unacceptable one is still stored, and every
    // later request then fails in imageUrl.
    if (!BaseUrl.isEmpty() && !isAcceptableBaseUrl(BaseUrl))
    {
        qCWarning(lcStoreImages) << "Shop images are not loaded from" << BaseUrl.toString()
                                 << ": only https addresses are used";
    }
    m_ImageBaseUrl = BaseUrl;
}

void TDynamicallyLoadedImageManager::requestImage(const TImageRequest& ImageRequest)
{
    const std::optional<QUrl> Url = imageUrl(m_ImageBaseUrl, ImageRequest);
    if (!Url)
    {
        emit imageDownloadOrDecodingError(ImageRequest);
        return;
    }
    // A second request for an image already on its way adds nothing; for example, two views asking
    // for the same 64 pixel image share one download and one decode.
    if (m_PendingDownloads.count(*Url) != 0 || m_PendingDecodes.count(Url->toString()) != 0)
    {
        // The running download or decode answers this request too.
        return;
    }
    // The request is stored before the download starts, so the success or error slot can find it
    // by URL.
    m_PendingDownloads.emplace(*Url, ImageRequest);
    m_pDownloadPool->download(*Url);
}

std::optional<QUrl> TDynamicallyLoadedImageManager::imageUrl(const QUrl& BaseUrl,
                                                             const TImageRequest& ImageRequest)
{
    if (!isAcceptableBaseUrl(BaseUrl) || !isSupportedSize(ImageRequest) ||
        !isAcceptableImageName(ImageRequest.imageName))
    {
        return std::nullopt;
    }
    const QUrl Url(imageUrlText(BaseUrl, ImageRequest), QUrl::TolerantMode);
    if (!Url.isValid())
    {
        return std::nullopt;
    }
    return Url;
}

void TDynamicallyLoadedImageManager::onDownloadSuccess(const QUrl& Url, const QByteArray& ImageData)
{
    // An answer for a URL that was never requested here, or was already taken, is ignored.
    const std::optional<TImageRequest> Request = takePendingDownload(Url);
    if (!Request)
    {
        return;
    }
    if (ImageData.isEmpty())
    {
        emit imageDownloadOrDecodingError(*Request);
        return;
    }
    // Recorded before decoding: the synchronous decoder answers before decompress returns.
    const QString UrlText = imageUrlText(m_ImageBaseUrl, *Request);
    m_PendingDecodes.emplace(UrlText, *Request);
    m_pImageDecoder->decompress(UrlText, std::make_shared<::shared::TReadOnlyMemoryBlob>(ImageData));
}

void TDynamicallyLoadedImageManager::onDownloadError(const QUrl& Url, QNetworkReply::NetworkError ErrorCode,
                                                     const QString& ErrorString)
{
    const std::optional<TImageRequest> Request = takePendingDownload(Url);
    if (!Request)
    {
        return;
    }
    qCInfo(lcStoreImages) << "Shop image" << Url.toString() << "failed:" << ErrorCode << ErrorString;
    emit imageDownloadOrDecodingError(*Request);
}

void TDynamicallyLoadedImageManager::onImageDecompressionFinished(
    const sprites::TSpritesheetID& FullImageUrl, const sprites::TSpritesheetPointer& pImagePointer)
{
    const auto First = m_PendingDecodes.find(FullImageUrl);
    if (First == m_PendingDecodes.end())
    {
        return;
    }
    const TImageRequest Request = First->second;
    // Erasing by key removes every request stored under this URL text, so each URL is answered
    // once.
    m_PendingDecodes.erase(FullImageUrl);
    // Only an image of the size asked for is used; anything else is as good as undecodable.
    if (!pImagePointer || pImagePointer->isNull() ||
        pImagePointer->size() != QSize(Request.width, Request.height))
    {
        emit imageDownloadOrDecodingError(Request);
        return;
    }
    emit imageReady(Request, *pImagePointer);
}

// Copies the first request stored for the URL, then erases every entry under that key.
std::optional<TImageRequest> TDynamicallyLoadedImageManager::takePendingDownload(const QUrl& Url)
{
    const auto First = m_PendingDownloads.find(Url);
    if (First == m_PendingDownloads.end())
    {
        return std::nullopt;
    }
    const TImageRequest Request = First->second;
    m_PendingDownloads.erase(Url);
    return Request;
}

} // namespace quelm::store
