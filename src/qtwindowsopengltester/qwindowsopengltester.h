#pragma once

#include "qtwindowsopengltester/gpudescription.h"

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

// Tells which scene-graph back ends this machine can use, before the first window exists: a
// probe of the desktop OpenGL driver, then the GPU blacklist named by QT_OPENGL_BUGLIST. Linux has
// no Direct3D, so the ANGLE bits are never reported here.
class QWindowsOpenGLTester
{
public:
    enum Renderer
    {
        InvalidRenderer = 0x0000,
        DesktopGl = 0x0001,
        AngleRendererD3d11 = 0x0002,
        AngleRendererD3d9 = 0x0004,
        AngleRendererD3d11Warp = 0x0008,
        Gles = 0x0010,
        SoftwareRasterizer = 0x0020
    };
    Q_DECLARE_FLAGS(Renderers, Renderer)

    static constexpr int AngleMask = AngleRendererD3d11 | AngleRendererD3d9 | AngleRendererD3d11Warp | Gles;

    using DesktopGlProbe = std::function<bool()>;

    // Reads the adapter, then detectSupportedRenderers for it.
    static Renderers supportedRenderers();
    // Answers from the process-wide cache when this adapter was tested before; otherwise runs
    // `probe` (testDesktopGL when empty), applies the blacklist and caches the bits.
    static Renderers detectSupportedRenderers(const GpuDescription& Gpu, bool GlesOnly,
                                              const DesktopGlProbe& Probe = {});
    // Whether a desktop OpenGL 2 context can be made current on an offscreen surface. Needs the
    // Qt GUI application object; without one it answers false.
    static bool testDesktopGL();
    // The renderer text (GL_RENDERER) of the context testDesktopGL made current last in this
    // process; empty when it made none. Later probes of the same driver read it instead of making
    // a context of their own.
    static QByteArray testedRendererName();

    // The blacklist file QT_OPENGL_BUGLIST names, resolved the way Qt resolves it; "" when unset.
    static QString blacklistFileName();
    // The feature keywords the blacklist file gives this adapter; an unreadable or malformed
    // file gives none.
    static QSet<QString> blacklistFeatures(const GpuDescription& Gpu, const QString& FileName);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QWindowsOpenGLTester::Renderers)

// "QFlags(0x1|0x20)".
QString rendererBitsText(QWindowsOpenGLTester::Renderers Renderers);
