#include "client/atlassizeprobe.h"

#include <QtCore/QDebug>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtQuick/QSGTexture>

#include <atomic>
#include <memory>

namespace quelm::client
{

QSize probeAtlasSize(int Width, int Height,
                     const std::function<bool(int Width, int Height)>& CanCreateTexture)
{
    constexpr int MaximumSide = 4096;
    QSize result(Width, Height);
    while (Width <= MaximumSide && Height <= MaximumSide && CanCreateTexture(Width, Height))
    {
        result = QSize(Width, Height);
        if (Width > Height)
        {
            Height *= 2;
        }
        else
        {
            Width *= 2;
        }
    }
    return result;
}

namespace
{

void setAtlasEnvironment(const QSize& Size)
{
    // The scene graph reads these when it makes its first atlas.
    qputenv("QSG_ATLAS_WIDTH", QByteArray::number(Size.width()));
    qputenv("QSG_ATLAS_HEIGHT", QByteArray::number(Size.height()));
}

bool isSoftwareSceneGraph(const QQuickWindow& Window)
{
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
    {
        return true;
    }
    const QSGRendererInterface* pInterface = Window.rendererInterface();
    return pInterface != nullptr && pInterface->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

void armTextureAtlasProbe(QQuickWindow& Window, int Width, int Height)
{
    setAtlasEnvironment(QSize(Width, Height));
    if (isSoftwareSceneGraph(Window))
    {
        qInfo().noquote() << QStringLiteral("Texture atlas probe skipped under the software scene graph; "
                                            "texture atlas size %1x%2")
                                 .arg(Width)
                                 .arg(Height);
        return;
    }
    auto pDone = std::make_shared<std::atomic<bool>>(false);
    QQuickWindow* pWindow = &Window;
    // Direct: the signal comes from the render thread, where the context is current.
    QObject::connect(
        pWindow, &QQuickWindow::sceneGraphInitialized, pWindow,
        [pWindow, pDone, Width, Height]()
        {
            if (pDone->exchange(true))
            {
                return;
            }
            if (isSoftwareSceneGraph(*pWindow))
            {
                qInfo().noquote() << QStringLiteral("Texture atlas probe skipped under the software scene "
                                                    "graph; texture atlas size %1x%2")
                                         .arg(Width)
                                         .arg(Height);
                return;
            }
            const QSize Size =
                probeAtlasSize(Width, Height,
                               [pWindow](int ProbeWidth, int ProbeHeight)
                               {
                                   QImage Image(ProbeWidth, ProbeHeight, QImage::Format_RGBA8888);
                                   if (Image.isNull())
                                   {
                                       return false;
                                   }
                                   Image.fill(Qt::magenta);
                                   std::unique_ptr<QSGTexture> pTexture(pWindow->createTextureFromImage(
                                       Image, QQuickWindow::TextureHasMipmaps));
                                   return pTexture != nullptr;
                               });
            setAtlasEnvironment(Size);
            qInfo().noquote()
                << QStringLiteral("Texture atlas size %1x%2").arg(Size.width()).arg(Size.height());
        },
        Qt::DirectConnection);
}

} // namespace quelm::client
