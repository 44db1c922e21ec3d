#pragma once

#include "systemsurvey/surveyrecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace systemsurvey
{

// Reads the machine's values from /proc and /sys below a root folder ("/" on a real machine; a
// prepared folder in tests). Files are read with a size limit and every value is checked; what is
// missing or malformed is left at 0 or empty.
class TLinuxSystemReader
{
public:
    explicit TLinuxSystemReader(QString RootPath = QStringLiteral("/"));

    // MemTotal of /proc/meminfo in bytes; 0 when it cannot be read.
    std::uint64_t memTotalBytes() const;

    // Vendor, brand and feature flags of the first processor of /proc/cpuinfo.
    QString cpuVendor() const;
    QString cpuBrand() const;
    bool cpuHasFlag(const QByteArray& Flag) const;

    // NUMA nodes, packages, cores and logical processors from the topology in /sys, or from
    // /proc/cpuinfo when /sys has no topology.
    void processorCounts(std::uint32_t& NumaNodes, std::uint32_t& Packages, std::uint32_t& Cores,
                         std::uint32_t& LogicalProcessors) const;

    // The highest maximum clock of the cpufreq data in /sys, else the highest "cpu MHz" of
    // /proc/cpuinfo; 0 when neither is there.
    double maximumCpuMhz() const;

    // One record per DRM card of /sys/class/drm: PCI vendor and device id, the kernel driver's name
    // as the name and the video memory where the driver tells it.
    std::vector<TGpuInfo> gpuInfo() const;

    // The CPUID vendor text translated to the maker's name; "Unknown Manufacturer" for others.
    static QString cpuVendorFromVendorText(const QString& VendorText);

    static constexpr qint64 MaximumProcFileSize = 8 * 1024 * 1024;
    static constexpr qint64 MaximumSysFileSize = 4096;

private:
    QString path(const QString& RelativePath) const;
    QByteArray readFile(const QString& RelativePath, qint64 MaximumSize) const;
    // "key : value" lines of /proc/cpuinfo, one list per processor block.
    std::vector<std::vector<std::pair<QByteArray, QByteArray>>> cpuinfoBlocks() const;
    QByteArray firstCpuinfoValue(const QByteArray& Key) const;

    QString m_RootPath;
};

} // namespace systemsurvey
