/*
 * Reads hardware facts from a Linux /proc and /sys tree placed under a configurable root: memory
 * size, CPU vendor, brand and flags, processor counts, maximum clock and display adapters. Every
 * read goes through readFile, which caps the size and returns an empty result on any failure.
 * Missing or oversized files therefore end in default values rather than errors. Processor counts
 * and clock speed prefer sysfs and fall back to /proc/cpuinfo, which is parsed into
 * blank-line-separated blocks of key and value pairs.
 */
#include "systemsurvey/linuxsystemreader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <tuple>

namespace systemsurvey
{

namespace
{

struct TVendorName
{
    const char* vendorText;
    const char* vendor;
};

// Maps the vendor_id texts of /proc/cpuinfo to display names. A text that is not listed becomes
// "Unknown Manufacturer".
constexpr std::array<TVendorName, 18> vendorNames = {{
    {"AMDisbetter!", "AMD"},
    {"AuthenticAMD", "AMD"},
    {"CentaurHauls", "Centaur"},
    {"CyrixInstead", "Cyrix"},
    {"GenuineIntel", "Intel"},
    {"TransmetaCPU", "Transmeta"},
    {"GenuineTMx86", "Transmeta"},
    {"Geode by NSC", "National Semiconductor"},
    {"NexGenDriven", "NexGen"},
    {"RiseRiseRise", "Rise"},
    {"SiS SiS SiS ", "SiS"},
    {"UMC UMC UMC ", "UMC"},
    {"VIA VIA VIA ", "VIA"},
    {"Vortex86 SoC", " Vortex"},
    {"KVMKVMKVMKVM", "KVM"},
    {"Microsoft Hv", "Microsoft Hyper-V or Windows Virtual PC"},
    {"VMwareVMware", "VMware"},
    {"XenVMMXenVMM", " Xen HVM"},
}};

// Names such as "cpu12" or "node3", never "cpufreq" or "cpu12-extra".
QStringList numberedEntries(const QString& Folder, const QString& Prefix)
{
    // The glob below also matches names like "cpufreq". This anchored pattern keeps only the
    // prefix followed by digits.
    const QRegularExpression pattern(QStringLiteral("^%1[0-9]+$").arg(Prefix));
    QStringList result;
    const QStringList entries =
        QDir(Folder).entryList(QStringList{Prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
    {
        if (pattern.match(entry).hasMatch())
        {
            result.append(entry);
        }
    }
    return result;
}

bool parseInteger(const QByteArray& Text, qint64& Value, int Base = 10)
{
    // Trimming removes the newline that sysfs values end with. For base 16 a leading "0x" is
    // stripped, so "0x1a" is parsed from "1a".
    QByteArray digits = Text.trimmed();
    if (Base == 16 && digits.startsWith("0x"))
    {
        digits = digits.mid(2);
    }
    bool ok = false;
    Value = digits.toLongLong(&ok, Base);
    // An empty text, which is what readFile returns on failure, counts as unparsable.
    return ok && !digits.isEmpty();
}

} // namespace

TLinuxSystemReader::TLinuxSystemReader(QString RootPath) : m_RootPath(std::move(RootPath)) {}

QString TLinuxSystemReader::path(const QString& RelativePath) const
{
    // Relative paths resolve under the root, so the reader works on any directory laid out like /.
    return QDir(m_RootPath).filePath(RelativePath);
}

QByteArray TLinuxSystemReader::readFile(const QString& RelativePath, qint64 MaximumSize) const
{
    QFile file(path(RelativePath));
    if (!file.open(QIODevice::ReadOnly))
    {
        return QByteArray();
    }
    // Files of /proc and /sys report a size of 0, so read until the end instead of by size.
    QByteArray content;
    while (true)
    {
        const QByteArray chunk = file.read(65536);
        if (chunk.isEmpty())
        {
            break;
        }
        content.append(chunk);
        // Going past MaximumSize discards everything read so far. The caller gets an empty result,
        // the same as for a missing file, never a truncated one.
        if (content.size() > MaximumSize)
        {
            return QByteArray();
        }
    }
    return content;
}

std::uint64_t TLinuxSystemReader::memTotalBytes() const
{
    const QByteArray meminfo = readFile(QStringLiteral("proc/meminfo"), MaximumProcFileSize);
    for (const QByteArray& line : meminfo.split('\n'))
    {
        if (!line.startsWith("MemTotal:"))
        {
            continue;
        }
        // Example: "MemTotal:       16318412 kB" leaves the fields "16318412" and "kB", which give
        // 16710053888 bytes.
        const QList<QByteArray> fields = line.mid(9).simplified().split(' ');
        qint64 kilobytes = 0;
        // The check against max / 1024 keeps the multiplication below from wrapping. Any other
        // line shape gives 0.
        if (fields.size() != 2 || fields.at(1) != "kB" || !parseInteger(fields.at(0), kilobytes) ||
            kilobytes < 0 ||
            static_cast<std::uint64_t>(kilobytes) > std::numeric_limits<std::uint64_t>::max() / 1024)
        {
            return 0;
        }
        return static_cast<std::uint64_t>(kilobytes) * 1024;
    }
    return 0;
}

std::vector<std::vector<std::pair<QByteArray, QByteArray>>> TLinuxSystemReader::cpuinfoBlocks() const
{
    // The list starts with one open block. A blank line closes the current block only if it has
    // entries, so a run of blank lines makes no empty blocks.
    std::vector<std::vector<std::pair<QByteArray, QByteArray>>> blocks(1);
    const QByteArray cpuinfo = readFile(QStringLiteral("proc/cpuinfo"), MaximumProcFileSize);
    for (const QByteArray& line : cpuinfo.split('\n'))
    {
        // A line with no colon, or with a colon as its first character, has no key and is skipped.
        const int colon = line.indexOf(':');
        if (line.trimmed().isEmpty())
        {
            if (!blocks.back().empty())
            {
                blocks.emplace_back();
            }
        }
        else if (colon > 0)
        {
            // Only the blank after the colon goes: vendor texts such as "VIA VIA VIA " end in one.
            QByteArray value = line.mid(colon + 1);
            if (value.startsWith(' '))
            {
                value.remove(0, 1);
            }
            if (value.endsWith('\r'))
            {
                value.chop(1);
            }
            // The key is trimmed because cpuinfo pads keys with tabs before the colon, as in
            // "model name\t: ...".
            blocks.back().emplace_back(line.left(colon).trimmed(), value);
        }
    }
    // A trailing blank line leaves an empty last block, which is removed here.
    if (blocks.back().empty())
    {
        blocks.pop_back();
    }
    return blocks;
}

QByteArray TLinuxSystemReader::firstCpuinfoValue(const QByteArray& Key) const
{
    // The first block that has the key answers, so the value normally comes from the first
    // processor listed.
    for (const auto& block : cpuinfoBlocks())
    {
        for (const auto& entry : block)
        {
            if (entry.first == Key)
            {
                return entry.second;
            }
        }
    }
    return QByteArray();
}

QString TLinuxSystemReader::cpuVendor() const
{
    return cpuVendorFromVendorText(QString::fromLatin1(firstCpuinfoValue("vendor_id")));
}

QString TLinuxSystemReader::cpuBrand() const
{
    const QString brand = QString::fromUtf8(firstCpuinfoValue("model name")).simplified();
    return brand.isEmpty() ? QStringLiteral("Acquiring Brand Name not supported") : brand;
}

bool TLinuxSystemReader::cpuHasFlag(const QByteArray& Flag) const
{
    // Flags are matched as whole words, so "sse4" does not match inside "sse4_1".
    return firstCpuinfoValue("flags").simplified().split(' ').contains(Flag);
}

void TLinuxSystemReader::processorCounts(std::uint32_t& NumaNodes, std::uint32_t& Packages,
                                         std::uint32_t& Cores, std::uint32_t& LogicalProcessors) const
{
    NumaNodes = 0;
    Packages = 0;
    Cores = 0;
    LogicalProcessors = 0;

    // NUMA nodes are counted as node<N> folders. Without the folder the count stays 0.
    NumaNodes = static_cast<std::uint32_t>(
        numberedEntries(path(QStringLiteral("sys/devices/system/node")), QStringLiteral("node")).size());

    std::set<qint64> packageIds;
    std::set<std::tuple<qint64, qint64, qint64>> coreIds;
    const QString cpuFolder = QStringLiteral("sys/devices/system/cpu/");
    for (const QString& cpu : numberedEntries(path(cpuFolder), QStringLiteral("cpu")))
    {
        const QString topology = cpuFolder + cpu + QStringLiteral("/topology/");
        qint64 package = 0;
        qint64 core = 0;
        qint64 die = 0;
        // A cpu folder without readable package and core ids is skipped and is not counted as a
        // logical processor.
        if (!parseInteger(readFile(topology + QStringLiteral("physical_package_id"), MaximumSysFileSize),
                          package) ||
            !parseInteger(readFile(topology + QStringLiteral("core_id"), MaximumSysFileSize), core))
        {
            continue;
        }
        // Core ids repeat on every die of a package.
        if (!parseInteger(readFile(topology + QStringLiteral("die_id"), MaximumSysFileSize), die))
        {
            // Without a readable die_id, die 0 is used, so cores are then told apart by package
            // and core id only.
            die = 0;
        }
        ++LogicalProcessors;
        packageIds.insert(package);
        // A core is keyed by package, die and core id together. Example: 2 packages with core ids
        // 0 to 3 and two threads per core give 16 logical processors, 2 packages and 8 cores.
        coreIds.insert({package, die, core});
    }

    // The cpuinfo path runs only when sysfs yielded no processor at all.
    if (LogicalProcessors == 0)
    {
        for (const auto& block : cpuinfoBlocks())
        {
            // -1 marks a missing id. A block without both ids still counts as a logical processor
            // but adds no package or core.
            qint64 package = -1;
            qint64 core = -1;
            bool isProcessor = false;
            for (const auto& entry : block)
            {
                qint64 value = 0;
                if (entry.first == "processor")
                {
                    isProcessor = true;
                }
                else if (entry.first == "physical id" && parseInteger(entry.second, value))
                {
                    package = value;
                }
                else if (entry.first == "core id" && parseInteger(entry.second, value))
                {
                    core = value;
                }
            }
            if (!isProcessor)
            {
                continue;
            }
            ++LogicalProcessors;
            if (package >= 0 && core >= 0)
            {
                packageIds.insert(package);
                // cpuinfo gives no die id, so every core goes on die 0.
                coreIds.insert({package, 0, core});
            }
        }
    }
    Packages = static_cast<std::uint32_t>(packageIds.size());
    Cores = static_cast<std::uint32_t>(coreIds.size());
}

double TLinuxSystemReader::maximumCpuMhz() const
{
    double maximum = 0.0;
    const QString cpuFolder = QStringLiteral("sys/devices/system/cpu/");
    for (const QString& cpu : numberedEntries(path(cpuFolder), QStringLiteral("cpu")))
    {
        qint64 kilohertz = 0;
        if (parseInteger(
                readFile(cpuFolder + cpu + QStringLiteral("/cpufreq/cpuinfo_max_freq"), MaximumSysFileSize),
                kilohertz) &&
            kilohertz > 0)
        {
            // cpuinfo_max_freq is in kHz, so 3600000 becomes 3600 MHz. The highest value across
            // processors is kept.
            maximum = std::max(maximum, static_cast<double>(kilohertz) / 1000.0);
        }
    }
    if (maximum > 0.0)
    {
        return maximum;
    }
    // Without cpufreq (virtual machines) only the current clock of each processor is known.
    for (const auto& block : cpuinfoBlocks())
    {
        for (const auto& entry : block)
        {
            bool ok = false;
            const double megahertz = entry.first == "cpu MHz" ? entry.second.trimmed().toDouble(&ok) : 0.0;
            // Unparsable values and readings outside 0 to 1e7 MHz are ignored. The result is the
            // highest current clock, and 0 if there is none.
            if (ok && megahertz > 0.0 && megahertz < 1e7)
            {
                maximum = std::max(maximum, megahertz);
            }
        }
    }
    return maximum;
}

std::vector<TGpuInfo> TLinuxSystemReader::gpuInfo() const
{
    std::vector<TGpuInfo> adapters;
    const QString drmFolder = QStringLiteral("sys/class/drm/");
    QStringList cards = numberedEntries(path(drmFolder), QStringLiteral("card"));
    // Sorts numerically on the digits after "card", so card10 follows card2 instead of coming
    // before it as in a text sort.
    std::sort(cards.begin(), cards.end(),
              [](const QString& Left, const QString& Right)
              { return Left.mid(4).toInt() < Right.mid(4).toInt(); });
    for (const QString& card : cards)
    {
        const QString device = drmFolder + card + QStringLiteral("/device/");
        TGpuInfo adapter;
        qint64 value = 0;
        // The vendor and device files hold hexadecimal ids, hence base 16. A value outside the
        // uint32 range leaves the field at its default.
        if (parseInteger(readFile(device + QStringLiteral("vendor"), MaximumSysFileSize), value, 16) &&
            value >= 0 && value <= std::numeric_limits<std::uint32_t>::max())
        {
            adapter.vendorId = static_cast<std::uint32_t>(value);
        }
        if (parseInteger(readFile(device + QStringLiteral("device"), MaximumSysFileSize), value, 16) &&
            value >= 0 && value <= std::numeric_limits<std::uint32_t>::max())
        {
            adapter.deviceId = static_cast<std::uint32_t>(value);
        }
        // When this file is missing or unparsable, adapterMemory keeps its default.
        if (parseInteger(readFile(device + QStringLiteral("mem_info_vram_total"), MaximumSysFileSize),
                         value) &&
            value >= 0)
        {
            adapter.adapterMemory = value;
        }
        for (const QByteArray& line :
             readFile(device + QStringLiteral("uevent"), MaximumSysFileSize).split('\n'))
        {
            if (line.startsWith("DRIVER="))
            {
                // The name is the kernel driver from the DRIVER= line, not a product name. If
                // several such lines appear, the last one wins.
                adapter.name = QString::fromUtf8(line.mid(7).trimmed());
            }
        }
        // Every card folder adds an entry, even when none of its files could be read.
        adapters.push_back(adapter);
    }
    return adapters;
}

QString TLinuxSystemReader::cpuVendorFromVendorText(const QString& VendorText)
{
    for (const TVendorName& name : vendorNames)
    {
        // The comparison is exact and case-sensitive, trailing blanks included. cpuinfoBlocks
        // keeps those blanks so that texts like "VIA VIA VIA " match.
        if (VendorText == QLatin1String(name.vendorText))
        {
            return QLatin1String(name.vendor);
        }
    }
    return QStringLiteral("Unknown Manufacturer");
}

} // namespace systemsurvey
