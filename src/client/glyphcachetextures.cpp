#include "client/glyphcachetextures.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QtGlobal>
#include <QtQuick/QQuickWindow>

#include <cstring>

// The private classes below are read as they are laid out in Qt 5.15; another series has no
// place for this and is not compiled against them.
#if QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(5, 16, 0)
#define QUELM_GLYPH_CACHE_LAYOUT_KNOWN 1
#include <QtGui/QOpenGLContext>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qopengltextureglyphcache_p.h>

#include <array>
#else
#define QUELM_GLYPH_CACHE_LAYOUT_KNOWN 0
#endif

namespace quelm::client
{
#if QUELM_GLYPH_CACHE_LAYOUT_KNOWN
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
    // A cache of the painter's OpenGL engine grows through that engine's state; it is left alone.
    if (Cache.paintEnginePrivate() != nullptr)
    {
        return;
    }
    const QSize Grown =
        grownGlyphCacheSize(TRequestedGlyphCacheSize::of(Cache), QSize(Cache.width(), Cache.height()));
    if (!Grown.isEmpty())
    {
        Cache.resizeCache(Grown.width(), Grown.height());
    }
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
#endif

bool glyphCacheLayoutIsKnown(const char* pRunningQtVersion)
{
    // Private classes promise nothing between releases, not even between patch releases.
    return QUELM_GLYPH_CACHE_LAYOUT_KNOWN && pRunningQtVersion != nullptr &&
           std::strcmp(pRunningQtVersion, QT_VERSION_STR) == 0;
}

QSize grownGlyphCacheSize(const QSize& Requested, const QSize& Texture)
{
    if (Requested.isEmpty() || Texture.isEmpty() || Texture == Requested)
    {
        return QSize();
    }
    // Twice the texture's rows, so that the new texture differs from the old one in size.
    return QSize(qMax(Requested.width(), Texture.width()), Texture.height() * 2);
}

void keepGlyphCacheTexturesInStep(QQuickWindow& Window)
{
    if (!glyphCacheLayoutIsKnown(qVersion()))
    {
        qInfo().noquote() << "Native text glyph caches are left as they are: the client was built against Qt"
                          << QT_VERSION_STR << "and runs with Qt" << qVersion();
        return;
    }
#if QUELM_GLYPH_CACHE_LAYOUT_KNOWN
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
#else
    Q_UNUSED(Window);
#endif
}

} // namespace quelm::client
