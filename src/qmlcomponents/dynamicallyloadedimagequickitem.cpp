/*
 * Paints one image that it asks the image manager for by key and at the item's size. Setting the
 * key or the manager, or a visibility change, restarts a single-shot delay timer and sends a
 * request unless an equal one is already pending. The manager's ready or error answer counts only
 * for the pending request; it clears that request, shows the result and stops the timer. If the
 * timer fires first, the loading picture shows, or the error picture for an empty key. paint fits
 * each shown image once and keeps that copy until the next image is shown.
 */
#include "qmlcomponents/dynamicallyloadedimagequickitem.h"

#include "store/dynamicallyloadedimagemanager.h"

#include <QPainter>

namespace quelm::qmlcomponents
{

TDynamicallyLoadedImageQuickItem::TDynamicallyLoadedImageQuickItem(QQuickItem* pParent)
    : QQuickPaintedItem(pParent), m_Image(errorImage())
{
    setFlag(ItemHasContents, true);
    setTransformOrigin(TopLeft);
    m_LoadingDelayTimer.setSingleShot(true);
    m_LoadingDelayTimer.setInterval(LoadingDelayMs);
    connect(&m_LoadingDelayTimer, &QTimer::timeout, this,
            &TDynamicallyLoadedImageQuickItem::onLoadingDelayElapsedShowAppropriateIcon);
}

QImage TDynamicallyLoadedImageQuickItem::loadingImage()
{
    return QImage(QStringLiteral(":/images/dynamic/dynamic-image-loading.png"));
}

QImage TDynamicallyLoadedImageQuickItem::errorImage()
{
    return QImage(QStringLiteral(":/images/dynamic/dynamic-image-error.png"));
}

void TDynamicallyLoadedImageQuickItem::setImageKey(const QString& ImageKey)
{
    if (ImageKey == m_ImageKey)
    {
        return;
    }
    m_ImageKey = ImageKey;
    emit propertyChanged();
    requestImage();
}

QObject* TDynamicallyLoadedImageQuickItem::dynamicallyLoadedImageManager() const
{
    return m_pManager.data();
}

void TDynamicallyLoadedImageQuickItem::setDynamicallyLoadedImageManager(QObject* pManager)
{
    if (m_pManager)
    {
        // Drops every connection from the old manager, so its late answers no longer reach this
        // item.
        disconnect(m_pManager.data(), nullptr, this, nullptr);
    }
    // qobject_cast leaves m_pManager null for an object of another class, and no request is then
    // sent.
    m_pManager = qobject_cast<store::TDynamicallyLoadedImageManager*>(pManager);
    emit propertyChanged();
    if (m_pManager)
    {
        connect(m_pManager.data(), &store::TDynamicallyLoadedImageManager::imageReady, this,
                &TDynamicallyLoadedImageQuickItem::onImageReady);
        connect(m_pManager.data(), &store::TDynamicallyLoadedImageManager::imageDownloadOrDecodingError, this,
                &TDynamicallyLoadedImageQuickItem::onImageDownloadOrDecodingError);
        requestImage();
    }
}

void TDynamicallyLoadedImageQuickItem::requestImage()
{
    m_LoadingDelayTimer.stop();
    // Restarting even a running timer makes the loading picture wait LoadingDelayMs from the
    // latest request; it runs even when nothing is sent below, so an empty key ends in the error
    // picture.
    m_LoadingDelayTimer.start();
    if (m_ImageKey.isEmpty() || !m_pManager || !isVisible())
    {
        return;
    }
    store::TImageRequest request;
    request.imageName = m_ImageKey;
    // Sizes are truncated to whole pixels, so a 99.7-wide item asks for 99.
    request.width = static_cast<qint32>(width());
    request.height = static_cast<qint32>(height());
    // Visibility toggles must not flood the manager with the same request.
    if (m_PendingRequest.imageName.isEmpty() || m_PendingRequest.width < 1 || m_PendingRequest.height < 1 ||
        m_PendingRequest != request)
    {
        // An empty or zero-sized pending request counts as none; a request equal to the pending
        // one is not sent again.
        m_PendingRequest = request;
        m_pManager->requestImage(request);
    }
}

void TDynamicallyLoadedImageQuickItem::onImageReady(const store::TImageRequest& ImageRequest,
                                                    const QImage& Image)
{
    // Answers for another key or size, including those to replaced requests, are ignored.
    if (ImageRequest != m_PendingRequest)
    {
        return;
    }
    // Clearing the pending request lets a later visibility change ask again for the same image.
    m_PendingRequest = store::TImageRequest();
    showImage(Image);
    // Stopped so the loading picture can't replace the answer afterwards.
    m_LoadingDelayTimer.stop();
}

void TDynamicallyLoadedImageQuickItem::onImageDownloadOrDecodingError(
    const store::TImageRequest& ImageRequest)
{
    if (ImageRequest != m_PendingRequest)
    {
        return;
    }
    m_PendingRequest = store::TImageRequest();
    showImage(errorImage());
    m_LoadingDelayTimer.stop();
}

void TDynamicallyLoadedImageQuickItem::onLoadingDelayElapsedShowAppropriateIcon()
{
    showImage(m_ImageKey.isEmpty() ? errorImage() : loadingImage());
}

void TDynamicallyLoadedImageQuickItem::showImage(const QImage& Image)
{
    m_Image = Image;
    // Dropping the fitted copy makes the next paint rebuild it from the new image.
    m_ScaledImage = QImage();
    update();
}

void TDynamicallyLoadedImageQuickItem::itemChange(ItemChange Change, const ItemChangeData& Value)
{
    if (Change == ItemVisibleHasChanged)
    {
        // Becoming visible sends the request that requestImage skipped while hidden.
        requestImage();
    }
    QQuickPaintedItem::itemChange(Change, Value);
}

void TDynamicallyLoadedImageQuickItem::paint(QPainter* pPainter)
{
    const int w = static_cast<int>(width());
    const int h = static_cast<int>(height());
    // Nothing is drawn into an item narrower or lower than one pixel.
    if (w < 1 || h < 1 || m_Image.isNull())
    {
        return;
    }
    if (m_ScaledImage.isNull())
    {
        // Shop images are shrunk to fit, never enlarged.
        m_ScaledImage = (w < m_Image.width() || h < m_Image.height())
                            ? m_Image.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation)
                            : m_Image;
    }
    // Centred in the item: a 60 by 40 picture in a 100 by 80 item is drawn at (20, 20).
    pPainter->drawImage(QPoint((w - m_ScaledImage.width()) / 2, (h - m_ScaledImage.height()) / 2),
                        m_ScaledImage);
}

} // namespace quelm::qmlcomponents
