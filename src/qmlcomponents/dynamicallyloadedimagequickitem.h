/*
 * Declares the shop image item, whose two properties share one change signal, and the loading and
 * error pictures it falls back on.
 */
#pragma once

#include "store/imagerequest.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QTimer>

namespace quelm::store
{
class TDynamicallyLoadedImageManager;
}

namespace quelm::qmlcomponents
{

// Shows one shop image, asked of the image manager by name at the item's own size: a loading
// picture while the answer takes long, an error picture when there is no image.
class TDynamicallyLoadedImageQuickItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString imageKey READ imageKey WRITE setImageKey NOTIFY propertyChanged)
    Q_PROPERTY(QObject* dynamicallyLoadedImageManager READ dynamicallyLoadedImageManager WRITE
                   setDynamicallyLoadedImageManager NOTIFY propertyChanged)

public:
    // How long a request may stay unanswered before the loading picture replaces what is shown.
    static constexpr int LoadingDelayMs = 250;

    explicit TDynamicallyLoadedImageQuickItem(QQuickItem* pParent = nullptr);

    QString imageKey() const { return m_ImageKey; }
    void setImageKey(const QString& ImageKey);
    QObject* dynamicallyLoadedImageManager() const;
    void setDynamicallyLoadedImageManager(QObject* pManager);

    // The last image shown, unscaled: the answer, the loading picture or the error picture.
    const QImage& shownImage() const { return m_Image; }
    static QImage loadingImage();
    static QImage errorImage();

    void paint(QPainter* pPainter) override;

signals:
    // Emitted for both properties, so a binding on either one re-evaluates when the other changes.
    void propertyChanged();

protected:
    void itemChange(ItemChange Change, const ItemChangeData& Value) override;

private slots:
    void onImageReady(const quelm::store::TImageRequest& ImageRequest, const QImage& Image);
    void onImageDownloadOrDecodingError(const quelm::store::TImageRequest& ImageRequest);
    void onLoadingDelayElapsedShowAppropriateIcon();

private:
    void requestImage();
    void showImage(const QImage& Image);

    // QPointer turns null when the manager is destroyed, and requests stop.
    QPointer<store::TDynamicallyLoadedImageManager> m_pManager;
    QString m_ImageKey;
    // The request awaiting an answer; a default value with an empty name means none.
    store::TImageRequest m_PendingRequest;
    QTimer m_LoadingDelayTimer;
    QImage m_Image;
    // m_Image fitted to the item, rebuilt by paint whenever it is null.
    QImage m_ScaledImage;
};

} // namespace quelm::qmlcomponents
