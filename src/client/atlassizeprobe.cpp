#include "client/atlassizeprobe.h"

#include "qtwindowsopengltester/qtrenderer.h"
#include "qtwindowsopengltester/qwindowsopengltester.h"

#include <QtCore/QDebug>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtQuick/QQuickWindow>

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
    // Read once by the scene graph when it starts, and by the sprite texture cache when it is made.
    qputenv("QSG_ATLAS_WIDTH", QByteArray::number(Size.width()));
    qputenv("QSG_ATLAS_HEIGHT", QByteArray::number(Size.height()));
}

void logSkippedProbe(const QString& Reason, int Width, int Height)
{
    qInfo().noquote() << QStringLiteral("Texture atlas probe skipped %1; texture atlas size %2x%3")
                             .arg(Reason)
                             .arg(Width)
                             .arg(Height);
}

// Makes the storage of a texture of that size, as the scene graph does for its atlas; the pixels
// are left out, so nothing but the driver's answer is paid for.
bool canCreateTexture(QOpenGLFunctions& Gl, int MaximumSide, int Width, int Height)
{
    if (Width > MaximumSide || Height > MaximumSide)
    {
        return false;
    }
    // Older errors would be taken for this texture's; a lost context repeats its error forever.
    for (int i = 0; i < 16 && Gl.glGetError() != GL_NO_ERROR; ++i)
    {
    }
    GLuint texture = 0;
    Gl.glGenTextures(1, &texture);
    Gl.glBindTexture(GL_TEXTURE_2D, texture);
    Gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool created = texture != 0 && Gl.glGetError() == GL_NO_ERROR;
    Gl.glBindTexture(GL_TEXTURE_2D, 0);
    Gl.glDeleteTextures(1, &texture);
    return created;
}

} // namespace

bool isSoftwareRasteriser(const QByteArray& Renderer)
{
    const QByteArray renderer = Renderer.toLower();
    for (const char* pName : {"llvmpipe", "softpipe", "software rasterizer", "gdi generic"})
    {
        if (renderer.contains(pName))
        {
            return true;
        }
    }
    return false;
}

void probeTextureAtlasSize(QQuickWindow& Window, int Width, int Height)
{
    setAtlasEnvironment(QSize(Width, Height));
    // The window exists, so the scene graph has settled its back end.
    if (quelm::activeRenderer() == EQtRenderer::SoftwareSceneGraph)
    {
        logSkippedProbe(QStringLiteral("under the software scene graph"), Width, Height);
        return;
    }
    if (Window.isSceneGraphInitialized())
    {
        qWarning().noquote() << QStringLiteral("Texture atlas probe too late: the scene graph has already "
                                               "made its atlas; texture atlas size %1x%2")
                                    .arg(Width)
                                    .arg(Height);
        return;
    }
    // The renderer test of this start has already asked the driver; a context of our own would
    // only give the same answer, at the cost of setting one more up.
    if (isSoftwareRasteriser(QWindowsOpenGLTester::testedRendererName()))
    {
        logSkippedProbe(QStringLiteral("under a software OpenGL rasteriser"), Width, Height);
        return;
    }
    QOpenGLContext context;
    context.setFormat(Window.requestedFormat());
    QOffscreenSurface surface;
    if (context.create())
    {
        surface.setFormat(context.format());
        surface.create();
    }
    if (!context.isValid() || !surface.isValid() || !context.makeCurrent(&surface))
    {
        logSkippedProbe(QStringLiteral("without an OpenGL context"), Width, Height);
        return;
    }
    QOpenGLFunctions* pGl = context.functions();
    if (isSoftwareRasteriser(QByteArray(reinterpret_cast<const char*>(pGl->glGetString(GL_RENDERER)))))
    {
        context.doneCurrent();
        logSkippedProbe(QStringLiteral("under a software OpenGL rasteriser"), Width, Height);
        return;
    }
    GLint maximumSide = 0;
    pGl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximumSide);
    const QSize Size = probeAtlasSize(Width, Height,
                                      [pGl, maximumSide](int ProbeWidth, int ProbeHeight) {
                                          return canCreateTexture(*pGl, maximumSide, ProbeWidth, ProbeHeight);
                                      });
    context.doneCurrent();
    setAtlasEnvironment(Size);
    qInfo().noquote() << QStringLiteral("Texture atlas size %1x%2").arg(Size.width()).arg(Size.height());
}

} // namespace quelm::client
