#pragma once

#include "qtwindowsopengltester/qwindowsopengltester.h"

#include <QtCore/QString>

#include <functional>

namespace quelm
{

// The scene-graph back end, as the graphics option `renderer` stores it.
enum class EQtRenderer : int
{
    Automatic = 0,
    DesktopOpenGL = 1,
    SoftwareOpenGL = 2,
    SoftwareSceneGraph = 3,
    AngleVersion1 = 4,
    AngleCurrentVersion = 5
};

// The translated name the option menu lists; "dummy_unknown" for a value outside 0 to 5.
QString rendererDisplayName(int Renderer);

// Whether the machine can use the back end. The first call runs the capability test, once per
// process. Throws std::invalid_argument "illegal value for EQtRenderer" outside 0 to 5.
bool isRendererSupported(int Renderer);
// The same answer from given test bits (no test is run).
bool isRendererSupportedBy(int Renderer, QWindowsOpenGLTester::Renderers SupportedRenderers);

// The back end to apply for a stored option: the automatic choice takes desktop OpenGL when
// usable and otherwise falls back to the software scene graph; ANGLE does not exist on this
// platform, so a stored ANGLE choice falls back the same way (with a log line). A value outside
// 0 to 5 is treated as automatic.
EQtRenderer resolveRenderer(int Option, const std::function<bool(int)>& IsSupported);

// Sets the application attribute that the stored option asks for. Qt reads these attributes
// only while the application object is built, so this runs before it exists.
void applyRendererAttributes(int Option);

// Applies the back end (environment of the scene graph and OpenGL driver) and records it. Runs
// before the first window or OpenGL context exists.
void applyRenderer(EQtRenderer Renderer);

// The renderer that draws: the one last applied (automatic before any), unless the scene graph
// runs its software back end instead, which the environment can ask for (QT_QUICK_BACKEND) and a
// platform without OpenGL falls back to. The scene graph settles its back end when the first
// window is made; before that, only an explicit request is known.
EQtRenderer activeRenderer();

// The same answer from the renderer applied and the scene graph's back end name
// (QQuickWindow::sceneGraphBackend).
EQtRenderer rendererInUse(EQtRenderer Applied, const QString& SceneGraphBackend);

} // namespace quelm
