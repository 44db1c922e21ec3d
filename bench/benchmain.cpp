#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

// Benchmarks of code that uses Qt's thread pool, timers or objects need the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
