#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

// Benchmarks of code that uses Qt's thread pool, timers or objects need the application object;
// a GUI one on the offscreen platform, so that benchmarks may paint (the generated test assets
// draw text) without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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
