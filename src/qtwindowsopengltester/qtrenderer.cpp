/*
 * Maps the stored renderer option onto Qt's scene-graph and OpenGL settings on a platform without
 * ANGLE. resolveRenderer turns an option into a back end with the help of a support check such as
 * isRendererSupported, whose capability test runs at most once per process.
 * applyRendererAttributes and applyRenderer then set the application attributes and environment
 * before the application object and the first context exist. applyRenderer records its choice in a
 * process-wide atomic, which activeRenderer reads together with the scene graph's actual back end.
 */
#include "qtwindowsopengltester/qtrenderer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <stdexcept>

namespace quelm
{

namespace
{

// Holds an EQtRenderer as an int so reads need no lock; it stays Automatic until applyRenderer
// runs.
std::atomic<int> ActiveRenderer{static_cast<int>(EQtRenderer::Automatic)};

bool isAngle(int Renderer)
{
    return Renderer == static_cast<int>(EQtRenderer::AngleVersion1) ||
           Renderer == static_cast<int>(EQtRenderer::AngleCurrentVersion);
}

void checkRendererValue(int Renderer)
{
    // Accepts only 0 to 5, the enum's range; for example, -1 or 6 throws.
    if (Renderer < 0 || Renderer > static_cast<int>(EQtRenderer::AngleCurrentVersion))
    {
        throw std::invalid_argument("illegal value for EQtRenderer");
    }
}

// Qt ignores (and warns about) these attributes once the application object exists.
void setAttributeBeforeApplication(Qt::ApplicationAttribute Attribute)
{
    if (QCoreApplication::instance() == nullptr)
    {
        QCoreApplication::setAttribute(Attribute);
    }
}

} // namespace

QString rendererDisplayName(int Renderer)
{
    // The cases follow EQtRenderer's values; 4 and 5 are the two ANGLE entries.
    switch (Renderer)
    {
    case 0:
        return qtTrId("renderer_auto");
    case 1:
        return qtTrId("renderer_opengl");
    case 2:
        return qtTrId("renderer_opengl_emulator");
    case 3:
        return qtTrId("renderer_software");
    case 4:
        return qtTrId("renderer_anglev1");
    case 5:
        return qtTrId("renderer_anglev2");
    default:
        return qtTrId("dummy_unknown");
    }
}

bool isRendererSupportedBy(int Renderer, QWindowsOpenGLTester::Renderers SupportedRenderers)
{
    checkRendererValue(Renderer);
    switch (static_cast<EQtRenderer>(Renderer))
    {
    // These two back ends need no tester bit, so they count as supported whatever the bits say.
    case EQtRenderer::Automatic:
    case EQtRenderer::SoftwareSceneGraph:
        return true;
    case EQtRenderer::DesktopOpenGL:
        return SupportedRenderers.testFlag(QWindowsOpenGLTester::DesktopGl);
    case EQtRenderer::SoftwareOpenGL:
        return SupportedRenderers.testFlag(QWindowsOpenGLTester::SoftwareRasterizer);
    case EQtRenderer::AngleVersion1:
    case EQtRenderer::AngleCurrentVersion:
        return SupportedRenderers.testFlag(QWindowsOpenGLTester::AngleRendererD3d11) ||
               SupportedRenderers.testFlag(QWindowsOpenGLTester::AngleRendererD3d9);
    }
    // Reached only for a value outside the enum, which checkRendererValue has already rejected.
    return false;
}

bool isRendererSupported(int Renderer)
{
    checkRendererValue(Renderer);
    // Returning early here keeps the capability test from running for back ends that don't need
    // it.
    if (Renderer == static_cast<int>(EQtRenderer::Automatic) ||
        Renderer == static_cast<int>(EQtRenderer::SoftwareSceneGraph))
    {
        return true;
    }
    // The static is initialised by the first call that gets this far, which runs the test; every
    // later call reuses those bits.
    static const QWindowsOpenGLTester::Renderers SupportedRenderers =
        QWindowsOpenGLTester::supportedRenderers();
    return isRendererSupportedBy(Renderer, SupportedRenderers);
}

EQtRenderer resolveRenderer(int Option, const std::function<bool(int)>& IsSupported)
{
    if (Option < 0 || Option > static_cast<int>(EQtRenderer::AngleCurrentVersion))
    {
        qWarning() << "Unknown renderer option" << Option << "- choosing automatically";
        Option = static_cast<int>(EQtRenderer::Automatic);
    }
    // Checked after the range fix, so option 4 or 5 gives the software scene graph without
    // consulting IsSupported.
    if (isAngle(Option))
    {
        qWarning() << "ANGLE renderers are not available on this platform; using the software scene graph";
        return EQtRenderer::SoftwareSceneGraph;
    }
    if (Option != static_cast<int>(EQtRenderer::Automatic))
    {
        // An explicit choice is taken as is; option 2 returns SoftwareOpenGL even when IsSupported
        // would say no.
        return static_cast<EQtRenderer>(Option);
    }
    // Only the automatic choice gets here; for example, option 0 with IsSupported(1) false falls
    // through to the software scene graph.
    if (IsSupported(static_cast<int>(EQtRenderer::DesktopOpenGL)))
    {
        return EQtRenderer::DesktopOpenGL;
    }
    qWarning() << "Desktop OpenGL is not usable and ANGLE is not available on this platform; using the "
                  "software scene graph";
    return EQtRenderer::SoftwareSceneGraph;
}

void applyRendererAttributes(int Option)
{
    switch (Option)
    {
    // Automatic also asks for desktop OpenGL here; the software scene graph, ANGLE and unknown
    // options set no attribute.
    case static_cast<int>(EQtRenderer::Automatic):
    case static_cast<int>(EQtRenderer::DesktopOpenGL):
        setAttributeBeforeApplication(Qt::AA_UseDesktopOpenGL);
        break;
    case static_cast<int>(EQtRenderer::SoftwareOpenGL):
        setAttributeBeforeApplication(Qt::AA_UseSoftwareOpenGL);
        break;
    default:
        break;
    }
}

void applyRenderer(EQtRenderer Renderer)
{
    if (isAngle(static_cast<int>(Renderer)))
    {
        qWarning() << "ANGLE renderers are not available on this platform; using the software scene graph";
        Renderer = EQtRenderer::SoftwareSceneGraph;
    }
    // Automatic falls into the default case, so here it sets neither an attribute nor the
    // environment.
    switch (Renderer)
    {
    case EQtRenderer::DesktopOpenGL:
        setAttributeBeforeApplication(Qt::AA_UseDesktopOpenGL);
        break;
    case EQtRenderer::SoftwareOpenGL:
        setAttributeBeforeApplication(Qt::AA_UseSoftwareOpenGL);
        // Mesa's own switch to its software rasteriser; read when the first context is made.
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        break;
    case EQtRenderer::SoftwareSceneGraph:
        // The Qt Quick environment variable that selects the software scene-graph adaptation.
        qputenv("QMLSCENE_DEVICE", "softwarecontext");
        break;
    default:
        break;
    }
    // The value is stored after the ANGLE mapping, so activeRenderer never reports an ANGLE
    // renderer.
    ActiveRenderer = static_cast<int>(Renderer);
}

EQtRenderer rendererInUse(EQtRenderer Applied, const QString& SceneGraphBackend)
{
    // The software adaptation answers to both names; which one it carries is the one asked for.
    if (SceneGraphBackend == QLatin1String("software") ||
        SceneGraphBackend == QLatin1String("softwarecontext"))
    {
        return EQtRenderer::SoftwareSceneGraph;
    }
    return Applied;
}

EQtRenderer activeRenderer()
{
    // Only reads the choice: asking does not make the scene graph settle it.
    return rendererInUse(static_cast<EQtRenderer>(ActiveRenderer.load()), QQuickWindow::sceneGraphBackend());
}

} // namespace quelm
