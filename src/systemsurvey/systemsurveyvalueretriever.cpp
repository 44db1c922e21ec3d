/*
 * Collects the survey values from Qt and from Linux. Screens come from the running QGuiApplication
 * and the operating system from QSysInfo. Memory comes from sysconf, with /proc/meminfo as the
 * fallback, and processor and graphics values come from a TLinuxSystemReader at "/". Each call
 * builds a fresh reader, so nothing is cached and every call reads the system again. cpuInfo goes
 * through the virtual processorCounts and maximumCpuMhz, so a subclass that overrides them also
 * changes cpuInfo.
 */
#include "systemsurvey/systemsurveyvalueretriever.h"

#include "systemsurvey/linuxsystemreader.h"

#include <QtCore/QSysInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <unistd.h>

#include <limits>

namespace systemsurvey
{

std::vector<TScreenInfo> TSystemSurveyValueRetriever::screenInfo() const
{
    std::vector<TScreenInfo> screens;
    // Without a QGuiApplication there are no screens to ask, so the list stays empty.
    if (qGuiApp == nullptr)
    {
        return screens;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect geometry = screen->geometry();
        const double refreshRate = screen->refreshRate();
        TScreenInfo info;
        info.width = geometry.width();
        info.height = geometry.height();
        info.primary = screen == primary;
        // Rates outside 0 to 100000 Hz become 0, and the others are cut to whole hertz, so 59.94
        // gives 59.
        info.refreshRate =
            refreshRate > 0.0 && refreshRate < 100000.0 ? static_cast<std::int32_t>(refreshRate) : 0;
        screens.push_back(info);
    }
    return screens;
}

TCpuInfo TSystemSurveyValueRetriever::cpuInfo() const
{
    const TLinuxSystemReader reader;
    TCpuInfo info;
    info.vendor = reader.cpuVendor();
    info.brand = reader.cpuBrand();
    // "lm" (long mode) is the flag of 64-bit capable x86 processors.
    info.is64BitCapable = reader.cpuHasFlag("lm");
    info.hasSSE = reader.cpuHasFlag("sse");
    info.hasSSE2 = reader.cpuHasFlag("sse2");
    processorCounts(info.numaNodeCount, info.packageCount, info.coreCount, info.logicalProcessorCount);
    info.maximumMhz = maximumCpuMhz();
    return info;
}

TOperatingSystemInfo TSystemSurveyValueRetriever::operatingSystemInfo() const
{
    TOperatingSystemInfo info;
    // Qt's lower-case "linux" is shown as "Linux"; any other kernel type is passed on as Qt gives
    // it.
    info.platform =
        QSysInfo::kernelType() == QLatin1String("linux") ? QStringLiteral("Linux") : QSysInfo::kernelType();
    info.versionName = QSysInfo::prettyProductName();
    return info;
}

std::uint64_t TSystemSurveyValueRetriever::totalPhysicalMemory() const
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 when it cannot tell. The bound check keeps pages times page size from
    // wrapping past 2^64. Failing either check, /proc/meminfo is read instead.
    if (pages > 0 && pageSize > 0 &&
        static_cast<std::uint64_t>(pages) <=
            std::numeric_limits<std::uint64_t>::max() / static_cast<std::uint64_t>(pageSize))
    {
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    return TLinuxSystemReader().memTotalBytes();
}

void TSystemSurveyValueRetriever::processorCounts(std::uint32_t& NumaNodes, std::uint32_t& Packages,
                                                  std::uint32_t& Cores,
                                                  std::uint32_t& LogicalProcessors) const
{
    TLinuxSystemReader().processorCounts(NumaNodes, Packages, Cores, LogicalProcessors);
}

double TSystemSurveyValueRetriever::maximumCpuMhz() const
{
    return TLinuxSystemReader().maximumCpuMhz();
}

std::vector<TGpuInfo> TSystemSurveyValueRetriever::gpuInfo() const
{
    return TLinuxSystemReader().gpuInfo();
}

} // namespace systemsurvey
