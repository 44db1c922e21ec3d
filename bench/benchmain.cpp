#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include <benchmark/benchmark.h>

// Benchmarks of code that uses Qt's thread pool, timers or objects need the application object;
// a GUI one on the offscreen platform, so that benchmarks may paint (the generated test assets
// draw text) without a display. The offscreen platform has no OpenGL, and the scene graph's backend is
// fixed when the first Qt Quick window of the process starts, whichever benchmark makes it: so the
// software backend is chosen here, before any.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
