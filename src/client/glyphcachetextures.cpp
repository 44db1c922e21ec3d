#include "client/glyphcachetextures.h"

#include <QtGui/QOpenGLContext>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qopengltextureglyphcache_p.h>
#include <QtQuick/QQuickWindow>

#include <array>

namespace quelm::client
{
namespace
{

// The size a cache asked for, which Qt keeps to the cache and its subclasses.
struct TRequestedGlyphCacheSize : QTextureGlyphCache
{
    static QSize of(const QTextureGlyphCache& Cache)
    {
        return QSize(Cache.*(&TRequestedGlyphCacheSize::m_w), Cache.*(&TRequestedGlyphCacheSize::m_h));
    }
};

// The formats the scene graph draws native text in: unantialiased, grey and subpixel.
constexpr std::array<QFontEngine::GlyphFormat, 3> NativeTextGlyphFormats = {
    QFontEngine::Format_Mono, QFontEngine::Format_A8, QFontEngine::Format_A32};

void growIfSmallerThanItsTexture(QOpenGLTextureGlyphCache& Cache)
{
    const QSize Requested = TRequestedGlyphCacheSize::of(Cache);
    // A cache of the painter's OpenGL engine grows through that engine's state; it is left alone.
    if (Cache.paintEnginePrivate() != nullptr || Requested.isEmpty() ||
        (Cache.width() == Requested.width() && Cache.height() == Requested.height()))
    {
        return;
    }
    // Twice the texture's rows, so that the new texture differs from the old one in size.
    Cache.resizeCache(qMax(Requested.width(), Cache.width()), Cache.height() * 2);
}

// One pass over the fonts of a font cache for the context's glyph caches.
void growGlyphCachesSmallerThanTheirTextures(QOpenGLContext& Context, qreal DevicePixelRatio,
                                             QFontCache& Fonts)
{
    // A font's glyphs are cached without a transformation, or scaled to the screen's pixels.
    QList<QTransform> transforms{QTransform()};
    if (DevicePixelRatio != 1.0)
    {
        transforms.append(QTransform::fromScale(DevicePixelRatio, DevicePixelRatio));
    }
    for (auto it = Fonts.engineCache.cbegin(); it != Fonts.engineCache.cend(); ++it)
    {
        QFontEngine* pEngine = it.value().data;
        if (pEngine == nullptr || pEngine->type() == QFontEngine::Multi)
        {
            continue;
        }
        for (const QTransform& Transform : transforms)
        {
            for (const QFontEngine::GlyphFormat Format : NativeTextGlyphFormats)
            {
                auto* pCache =
                    dynamic_cast<QOpenGLTextureGlyphCache*>(pEngine->glyphCache(&Context, Format, Transform));
                if (pCache != nullptr)
                {
                    growIfSmallerThanItsTexture(*pCache);
                }
            }
        }
    }
}

} // namespace

void keepGlyphCacheTexturesInStep(QQuickWindow& Window)
{
    // Text is laid out on the interface's thread, whose fonts live in its own font cache; a
    // rendering thread of its own may load more fonts into its cache while it synchronises.
    QFontCache* pInterfaceFonts = QFontCache::instance();
    QObject::connect(
        &Window, &QQuickWindow::beforeSynchronizing, &Window,
        [pWindow = &Window, pInterfaceFonts]
        {
            QOpenGLContext* pContext = pWindow->openglContext();
            if (pContext == nullptr || QOpenGLContext::currentContext() != pContext)
            {
                return;
            }
            const qreal Ratio = pWindow->effectiveDevicePixelRatio();
            growGlyphCachesSmallerThanTheirTextures(*pContext, Ratio, *pInterfaceFonts);
            QFontCache* pRenderingFonts = QFontCache::instance();
            if (pRenderingFonts != pInterfaceFonts)
            {
                growGlyphCachesSmallerThanTheirTextures(*pContext, Ratio, *pRenderingFonts);
            }
        },
        Qt::DirectConnection);
}

} // namespace quelm::client
