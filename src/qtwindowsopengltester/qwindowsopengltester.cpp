/*
 * Works out which renderers the machine supports and caches the answer per adapter.
 * supportedRenderers reads the adapter from sysfs and passes it to detectSupportedRenderers. That
 * function returns the cached bits for a known vendor, device and driver version; otherwise it
 * starts from the software rasteriser, adds desktop OpenGL when the probe succeeds, strips what
 * the blacklist disables and caches the result. testDesktopGL, the default probe, also records the
 * driver's renderer text in the same mutex-guarded cache. blacklistFileName and blacklistFeatures
 * find and parse the JSON blacklist and leave the matching to Qt's QOpenGLConfig.
 */
#include "qtwindowsopengltester/qwindowsopengltester.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QLibraryInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QSurfaceFormat>
#include <QtGui/private/qopengl_p.h>

#include <map>
#include <memory>
#include <tuple>

namespace
{

// A blacklist is a few kilobytes of JSON; a larger file is not one.
constexpr qint64 MaximumBlacklistBytes = 1024 * 1024;

using TGpuKey = std::tuple<uint32_t, uint32_t, QString>;

// Shared by every caller in the process; the mutex guards both the per-adapter results and the
// last tested renderer name.
struct TResultsCache
{
    QMutex mutex;
    std::map<TGpuKey, QWindowsOpenGLTester::Renderers> results;
    QByteArray testedRendererName;
};

TResultsCache& resultsCache()
{
    // Built on first use; C++ makes the initialisation of a function-local static thread-safe.
    static TResultsCache cache;
    return cache;
}

QOpenGLConfig::Gpu toQtGpu(const GpuDescription& Gpu)
{
    // Revision, subsystem ID and driver name are not passed, so a blacklist entry can match only
    // on vendor, device, driver version and description.
    return QOpenGLConfig::Gpu::fromDevice(Gpu.vendorId, Gpu.deviceId, Gpu.driverVersion, Gpu.description);
}

} // namespace

QString rendererBitsText(QWindowsOpenGLTester::Renderers Renderers)
{
    QStringList bits;
    // Walks each single bit from 0x1 to 0x20; DesktopGl | SoftwareRasterizer gives "0x1" and
    // "0x20", and no bits gives "QFlags()".
    for (int bit = 1; bit <= QWindowsOpenGLTester::SoftwareRasterizer; bit <<= 1)
    {
        if (Renderers.testFlag(static_cast<QWindowsOpenGLTester::Renderer>(bit)))
        {
            bits.append(QStringLiteral("0x%1").arg(bit, 0, 16));
        }
    }
    return QStringLiteral("QFlags(%1)").arg(bits.join(QLatin1Char('|')));
}

QWindowsOpenGLTester::Renderers QWindowsOpenGLTester::supportedRenderers()
{
    const GpuDescription gpu = readGpuDescription();
    const Renderers result = detectSupportedRenderers(gpu, false);
    qDebug().noquote() << "QWindowsOpenGLTester::supportedRenderers" << gpu
                       << "renderer: " << rendererBitsText(result);
    return result;
}

QWindowsOpenGLTester::Renderers QWindowsOpenGLTester::detectSupportedRenderers(const GpuDescription& Gpu,
                                                                               bool GlesOnly,
                                                                               const DesktopGlProbe& Probe)
{
    // Revision, subsystem ID and driver name are not part of the key, so adapters that differ only
    // there share one entry.
    const TGpuKey key{Gpu.vendorId, Gpu.deviceId, Gpu.driverVersion.toString()};
    TResultsCache& cache = resultsCache();
    {
        // The lock covers only the lookup and is released during the probe and the file read.
        QMutexLocker locker(&cache.mutex);
        const auto found = cache.results.find(key);
        if (found != cache.results.end())
        {
            return found->second;
        }
    }

    // The software rasteriser is always reported, because none of the blacklist checks below
    // clears it.
    Renderers result(SoftwareRasterizer);
    // GlesOnly skips the desktop probe entirely; an empty Probe falls back to the real context
    // test.
    if (!GlesOnly && (Probe ? Probe() : testDesktopGL()))
    {
        result |= DesktopGl;
    }

    const QSet<QString> features = blacklistFeatures(Gpu, blacklistFileName());
    qDebug() << "GPU features:" << features;
    if (features.contains(QStringLiteral("disable_desktopgl")))
    {
        qWarning() << "Disabling Desktop GL: " << Gpu;
        result &= ~Renderers(DesktopGl);
    }
    if (features.contains(QStringLiteral("disable_angle")))
    {
        qWarning() << "Disabling ANGLE: " << Gpu;
        // AngleMask also covers Gles and WARP, and it already clears the D3D11 and D3D9 bits, so
        // the separate checks are needed only in the else branch.
        result &= ~Renderers(AngleMask);
    }
    else
    {
        if (features.contains(QStringLiteral("disable_d3d11")))
        {
            qWarning() << "Disabling D3D11: " << Gpu;
            result &= ~Renderers(AngleRendererD3d11);
        }
        if (features.contains(QStringLiteral("disable_d3d9")))
        {
            qWarning() << "Disabling D3D9: " << Gpu;
            result &= ~Renderers(AngleRendererD3d9);
        }
    }

    QMutexLocker locker(&cache.mutex);
    // emplace leaves in place any entry another caller stored while the lock was free, so later
    // lookups get the first result stored for a key.
    cache.results.emplace(key, result);
    return result;
}

bool QWindowsOpenGLTester::testDesktopGL()
{
    // Creating a context and an offscreen surface needs the platform integration that a
    // QGuiApplication loads.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    {
        qDebug() << "No GUI application: desktop OpenGL cannot be probed";
        return false;
    }
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 0);
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create())
    {
        qDebug() << "Failed to create an OpenGL context";
        return false;
    }
    QOffscreenSurface surface;
    // The surface takes the format the driver actually granted, not the one requested, so that
    // makeCurrent can pair them.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
    {
        qDebug() << "Failed to make an OpenGL context current";
        return false;
    }

    bool result = false;
    {
        TResultsCache& cache = resultsCache();
        const QMutexLocker locker(&cache.mutex);
        // Recorded before the version checks, so the name is kept even when the driver turns out
        // to be too old.
        cache.testedRendererName =
            QByteArray(reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER)));
    }
    const auto* version = reinterpret_cast<const char*>(context.functions()->glGetString(GL_VERSION));
    if (version != nullptr)
    {
        // GL_VERSION starts with the version token, so "4.6.0 vendor text" gives "4.6.0" and then
        // major 4 and minor 6.
        const QList<QByteArray> parts = QByteArray(version).split(' ').value(0).split('.');
        if (parts.size() >= 2)
        {
            const int major = parts.at(0).toInt();
            const int minor = parts.at(1).toInt();
            qDebug("Basic context gives version %d.%d", major, minor);
            // A 1.x version is only logged; the answer rests on the glCreateShader check below.
            if (major == 1)
            {
                qDebug("OpenGL version too low");
            }
        }
    }
    else
    {
        qDebug("OpenGL 1.x entry points not found");
    }
    // A GLES context is refused even when it has glCreateShader, because only desktop OpenGL
    // counts here.
    if (context.getProcAddress("glCreateShader") != nullptr && context.isOpenGLES() == false)
    {
        qDebug("OpenGL 2.0 entry points available");
        result = true;
    }
    else
    {
        qDebug("OpenGL 2.0 entry points not found");
    }
    // Releases the context before the context and the surface go out of scope.
    context.doneCurrent();
    return result;
}

QByteArray QWindowsOpenGLTester::testedRendererName()
{
    TResultsCache& cache = resultsCache();
    const QMutexLocker locker(&cache.mutex);
    return cache.testedRendererName;
}

QString QWindowsOpenGLTester::blacklistFileName()
{
    const QByteArray variable = qgetenv("QT_OPENGL_BUGLIST");
    if (variable.isEmpty())
    {
        return {};
    }
    const QString name = QFile::decodeName(variable);
    // The name is resolved in order: an absolute path as given, then Qt's settings path, then the
    // user's config locations, where locate gives "" when nothing matches.
    if (QFileInfo(name).isAbsolute())
    {
        return name;
    }
    const QString settingsPath = QLibraryInfo::location(QLibraryInfo::SettingsPath);
    if (!settingsPath.isEmpty())
    {
        const QFileInfo candidate(settingsPath + QLatin1Char('/') + name);
        if (candidate.isFile())
        {
            return candidate.absoluteFilePath();
        }
    }
    return QStandardPaths::locate(QStandardPaths::ConfigLocation, name);
}

QSet<QString> QWindowsOpenGLTester::blacklistFeatures(const GpuDescription& Gpu, const QString& FileName)
{
    if (FileName.isEmpty())
    {
        return {};
    }
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
    {
        qDebug().noquote() << "GPU blacklist" << FileName << "cannot be read:" << file.errorString();
        return {};
    }
    // The size cap is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MaximumBlacklistBytes)
    {
        qWarning().noquote() << "GPU blacklist" << FileName << "is larger than" << MaximumBlacklistBytes
                             << "bytes; ignored";
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
    {
        qWarning().noquote() << "GPU blacklist" << FileName << "is not a JSON object:" << error.errorString();
        return {};
    }
    // Qt matches this adapter against the document's entries and returns the feature names of
    // those that apply.
    return QOpenGLConfig::gpuFeatures(toQtGpu(Gpu), document);
}
