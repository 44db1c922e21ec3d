/*
 * Tests the Linux system reader against fake /proc and /sys trees built in a temporary folder,
 * which the reader takes as its root, and then tests the survey value retriever against the real
 * machine. The reader tests cover MemTotal parsing and the values it refuses, the defaults for
 * missing or oversized files, the vendor translation table, the first processor block of cpuinfo,
 * topology counting from /sys, and graphics adapters from DRM cards. The retriever tests compare
 * its results with sysconf and the Qt screen list, so their expected values come from the host.
 */
#include "systemsurvey/linuxsystemreader.h"
#include "systemsurvey/systemsurveyvalueretriever.h"

#include "support/temporaryfiletree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

using systemsurvey::TLinuxSystemReader;

// A folder that stands in for "/" with the /proc and /sys files a test writes into it.
class FakeSystemRoot
{
public:
    // RelativePath is relative to the fake root, for example proc/meminfo.
    void write(const QString& RelativePath, const QByteArray& Content)
    {
        m_Folder.put(RelativePath, Content);
    }

    void makeFolder(const QString& RelativePath) { m_Folder.makeFolder(RelativePath); }

    // Each call builds a new reader over the same root, so a reader made after a write sees the
    // new files.
    TLinuxSystemReader reader() const { return TLinuxSystemReader(m_Folder.root()); }

private:
    quelm::test::TTemporaryFileTree m_Folder;
};

// A fresh root for each case keeps the cases from sharing files.
std::uint64_t memTotalOf(const QByteArray& Meminfo)
{
    FakeSystemRoot root;
    root.write(QStringLiteral("proc/meminfo"), Meminfo);
    return root.reader().memTotalBytes();
}

TEST(LinuxSystemReaderTest, ReadsMemTotalInBytesAndRefusesMalformedValues)
{
    struct MeminfoCase
    {
        const char* meminfo;
        std::uint64_t bytes;
    };
    // MemTotal may be on any line; only the kB unit and plain digits are accepted, and the result
    // is kB times 1024. So 18014398509481983 kB (2^54 - 1) is the largest value that fits, and one
    // more overflows 64 bits.
    const MeminfoCase cases[] = {
        {"MemTotal:       24682192 kB\nMemFree:        21480384 kB\n", 24682192ULL * 1024},
        {"MemFree:  5 kB\nMemTotal: 1 kB\n", 1024},
        {"MemTotal:       24682192 MB\n", 0},
        {"MemTotal:       -5 kB\n", 0},
        {"MemTotal:       12x34 kB\n", 0},
        {"MemTotal:\n", 0},
        {"MemTotal: 18014398509481984 kB\n", 0}, // more bytes than 64 bits hold
        {"MemTotal: 18014398509481983 kB\n", 18014398509481983ULL * 1024},
        {"MemFree: 5 kB\n", 0},
        {"", 0},
    };
    for (const MeminfoCase& testCase : cases)
    {
        EXPECT_EQ(memTotalOf(testCase.meminfo), testCase.bytes) << testCase.meminfo;
    }
}

TEST(LinuxSystemReaderTest, MissingOrOversizedFilesGiveZeroAndEmptyValues)
{
    FakeSystemRoot root;
    // The counts start at 9 to show that the reader writes 0 into them.
    std::uint32_t counts[4] = {9, 9, 9, 9};
    root.reader().processorCounts(counts[0], counts[1], counts[2], counts[3]);
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 0u);
    EXPECT_EQ(root.reader().memTotalBytes(), 0u);
    // Without cpuinfo, the vendor and brand fall back to fixed texts.
    EXPECT_EQ(root.reader().cpuVendor(), QStringLiteral("Unknown Manufacturer"));
    EXPECT_EQ(root.reader().cpuBrand(), QStringLiteral("Acquiring Brand Name not supported"));
    EXPECT_FALSE(root.reader().cpuHasFlag("sse"));
    EXPECT_EQ(root.reader().maximumCpuMhz(), 0.0);
    EXPECT_TRUE(root.reader().gpuInfo().empty());

    QByteArray huge("MemTotal: 1 kB\n");
    // The filler makes the file larger than MaximumProcFileSize, so even a readable MemTotal line
    // gives 0.
    huge.append(QByteArray(TLinuxSystemReader::MaximumProcFileSize, 'x'));
    root.write(QStringLiteral("proc/meminfo"), huge);
    EXPECT_EQ(root.reader().memTotalBytes(), 0u);
}

// Written out by hand on purpose, apart from the reader's own table: a wrong or mistyped entry
// there must show here.
TEST(LinuxSystemReaderTest, TranslatesVendorTextsExactly)
{
    // Matches are whole and case-sensitive: a lowercase text, a text missing its trailing space,
    // an unlisted vendor and an empty text all give the fallback. The expected texts are compared
    // exactly, leading spaces included.
    const std::pair<const char*, const char*> cases[] = {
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
        {"genuineintel", "Unknown Manufacturer"},
        {"VIA VIA VIA", "Unknown Manufacturer"},
        {"HygonGenuine", "Unknown Manufacturer"},
        {"", "Unknown Manufacturer"},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(TLinuxSystemReader::cpuVendorFromVendorText(QLatin1String(testCase.first)),
                  QLatin1String(testCase.second))
            << testCase.first;
    }
}

TEST(LinuxSystemReaderTest, ReadsTheFirstProcessorOfCpuinfo)
{
    FakeSystemRoot root;
    // Two processor blocks; the vendor, brand and flags come only from the first, with the brand's
    // runs of spaces collapsed and trimmed.
    root.write(QStringLiteral("proc/cpuinfo"), "processor\t: 0\n"
                                               "vendor_id\t: VIA VIA VIA \n"
                                               "model name\t:   VIA   Nano  Processor \n"
                                               "cpu MHz\t\t: 1600.000\n"
                                               "flags\t\t: fpu sse sse2 lm ssse3\n"
                                               "\n"
                                               "processor\t: 1\n"
                                               "vendor_id\t: GenuineIntel\n"
                                               "model name\t: Other\n"
                                               "cpu MHz\t\t: 2400.500\n"
                                               "flags\t\t: fpu\n"
                                               "\n");
    const TLinuxSystemReader reader = root.reader();
    EXPECT_EQ(reader.cpuVendor(), QStringLiteral("VIA"));
    EXPECT_EQ(reader.cpuBrand(), QStringLiteral("VIA Nano Processor"));
    EXPECT_TRUE(reader.cpuHasFlag("sse"));
    EXPECT_TRUE(reader.cpuHasFlag("sse2"));
    EXPECT_TRUE(reader.cpuHasFlag("lm"));
    // Flags match as whole words, so ss is not found inside sse or ssse3.
    EXPECT_FALSE(reader.cpuHasFlag("ss"));
    EXPECT_FALSE(reader.cpuHasFlag("avx"));
    // Without cpufreq the highest current clock stands in for the maximum.
    EXPECT_DOUBLE_EQ(reader.maximumCpuMhz(), 2400.5);
    // Without a topology in /sys the processor blocks are counted.
    std::uint32_t numaNodes = 9, packages = 9, cores = 9, logical = 9;
    reader.processorCounts(numaNodes, packages, cores, logical);
    // Without /sys, the node, package and core counts stay 0; only the logical count comes from
    // cpuinfo.
    EXPECT_EQ(numaNodes, 0u);
    EXPECT_EQ(packages, 0u);
    EXPECT_EQ(cores, 0u);
    EXPECT_EQ(logical, 2u);
}

TEST(LinuxSystemReaderTest, CountsNodesPackagesCoresAndThreadsOfTheTopology)
{
    FakeSystemRoot root;
    root.makeFolder(QStringLiteral("sys/devices/system/node/node0"));
    root.makeFolder(QStringLiteral("sys/devices/system/node/node1"));
    // power is not a nodeN folder and is not counted as a node.
    root.makeFolder(QStringLiteral("sys/devices/system/node/power"));
    // cpufreq and cpuidle sit beside the cpuN folders but are not processors.
    root.makeFolder(QStringLiteral("sys/devices/system/cpu/cpufreq"));
    root.makeFolder(QStringLiteral("sys/devices/system/cpu/cpuidle"));
    // Two packages of two dies of two cores of two threads; core ids repeat on every die.
    int cpu = 0;
    // This makes 16 logical processors; cores are told apart by package, die and core id together,
    // giving 2 x 2 x 2 = 8.
    for (int package = 0; package < 2; ++package)
    {
        for (int die = 0; die < 2; ++die)
        {
            for (int core = 0; core < 2; ++core)
            {
                for (int thread = 0; thread < 2; ++thread, ++cpu)
                {
                    const QString topology =
                        QStringLiteral("sys/devices/system/cpu/cpu%1/topology/").arg(cpu);
                    root.write(topology + QStringLiteral("physical_package_id"),
                               QByteArray::number(package) + '\n');
                    root.write(topology + QStringLiteral("die_id"), QByteArray::number(die) + '\n');
                    root.write(topology + QStringLiteral("core_id"), QByteArray::number(core) + '\n');
                    root.write(
                        QStringLiteral("sys/devices/system/cpu/cpu%1/cpufreq/cpuinfo_max_freq").arg(cpu),
                        QByteArray::number(3000000 + cpu * 1000) + '\n');
                }
            }
        }
    }
    // An offline processor without topology is not counted.
    root.makeFolder(QStringLiteral("sys/devices/system/cpu/cpu16"));
    // cpuinfo claims 9999 MHz, but the cpufreq maxima win: the highest, cpu15 at 3015000 kHz,
    // gives 3015 MHz.
    root.write(QStringLiteral("proc/cpuinfo"), "processor : 0\ncpu MHz : 9999.0\n\n");

    std::uint32_t numaNodes = 0, packages = 0, cores = 0, logical = 0;
    root.reader().processorCounts(numaNodes, packages, cores, logical);
    // node0 and node1 count; the other folders made here do not.
    EXPECT_EQ(numaNodes, 2u);
    EXPECT_EQ(packages, 2u);
    EXPECT_EQ(cores, 8u);
    EXPECT_EQ(logical, 16u);
    EXPECT_DOUBLE_EQ(root.reader().maximumCpuMhz(), 3015.0);
}

TEST(LinuxSystemReaderTest, ReadsGraphicsAdaptersOfTheDrmCards)
{
    FakeSystemRoot root;
    root.write(QStringLiteral("sys/class/drm/card0/device/vendor"), "0x8086\n");
    root.write(QStringLiteral("sys/class/drm/card0/device/device"), "0x3e9b\n");
    root.write(QStringLiteral("sys/class/drm/card0/device/uevent"), "DRIVER=i915\nPCI_CLASS=30000\n");
    root.write(QStringLiteral("sys/class/drm/card1/device/vendor"), "0x1002\n");
    root.write(QStringLiteral("sys/class/drm/card1/device/device"), "0x73bf\n");
    root.write(QStringLiteral("sys/class/drm/card1/device/uevent"), "DRIVER=amdgpu\n");
    root.write(QStringLiteral("sys/class/drm/card1/device/mem_info_vram_total"), "17163091968\n");
    // A vendor file that is not a hex number, and a card with no other files.
    root.write(QStringLiteral("sys/class/drm/card2/device/vendor"), "nonsense\n");
    // Connectors and render nodes are no adapters.
    root.makeFolder(QStringLiteral("sys/class/drm/card0-HDMI-A-1"));
    root.makeFolder(QStringLiteral("sys/class/drm/renderD128"));

    // One entry per card, in card order; connector and render-node folders are skipped.
    const std::vector<systemsurvey::TGpuInfo> adapters = root.reader().gpuInfo();
    ASSERT_EQ(adapters.size(), 3u);
    EXPECT_EQ(adapters[0].name, QStringLiteral("i915"));
    EXPECT_EQ(adapters[0].vendorId, 0x8086u);
    EXPECT_EQ(adapters[0].deviceId, 0x3e9bu);
    // No mem_info_vram_total file gives 0 memory, and nothing gives a driver version.
    EXPECT_EQ(adapters[0].adapterMemory, 0);
    EXPECT_TRUE(adapters[0].driverVersion.isEmpty());
    EXPECT_EQ(adapters[1].name, QStringLiteral("amdgpu"));
    EXPECT_EQ(adapters[1].vendorId, 0x1002u);
    EXPECT_EQ(adapters[1].adapterMemory, 17163091968LL);
    // The unparsable vendor gives 0, and without a uevent file the name stays empty.
    EXPECT_EQ(adapters[2].vendorId, 0u);
    EXPECT_TRUE(adapters[2].name.isEmpty());
}

TEST(SystemSurveyValueRetrieverTest, TotalPhysicalMemoryIsTheMachinesMemory)
{
    const systemsurvey::TSystemSurveyValueRetriever retriever;
    // The number of physical pages times the page size, both from sysconf.
    const std::uint64_t expected = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                                   static_cast<std::uint64_t>(sysconf(_SC_PAGE_SIZE));
    EXPECT_EQ(retriever.totalPhysicalMemory(), expected);
    // Both come from the kernel's count of usable pages.
    EXPECT_EQ(TLinuxSystemReader().memTotalBytes(), expected);
    // A plausibility bound: any real machine has more than 64 MiB.
    EXPECT_GT(expected, 64ULL * 1024 * 1024);
}

TEST(SystemSurveyValueRetrieverTest, DescribesThisMachine)
{
    const systemsurvey::TSystemSurveyValueRetriever retriever;
    const systemsurvey::TCpuInfo cpu = retriever.cpuInfo();
    EXPECT_FALSE(cpu.vendor.isEmpty());
    EXPECT_FALSE(cpu.brand.isEmpty());
    // The logical count matches the processors that are online.
    EXPECT_EQ(cpu.logicalProcessorCount, static_cast<std::uint32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_LE(cpu.coreCount, cpu.logicalProcessorCount);
    // Packages never exceed cores, and cores never exceed logical processors.
    EXPECT_LE(cpu.packageCount, cpu.coreCount);
#if defined(__x86_64__)
    // Every x86-64 processor has long mode and SSE2.
    EXPECT_TRUE(cpu.is64BitCapable);
    EXPECT_TRUE(cpu.hasSSE2);
#endif

    const systemsurvey::TOperatingSystemInfo system = retriever.operatingSystemInfo();
    EXPECT_EQ(system.platform, QStringLiteral("Linux"));
    EXPECT_TRUE(system.additionalInfo.isEmpty());

    const std::vector<systemsurvey::TScreenInfo> screens = retriever.screenInfo();
    // One entry per Qt screen; on a machine with no screens the checks below are skipped.
    ASSERT_EQ(screens.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
    if (!screens.empty())
    {
        // The first entry is the primary screen and carries its width.
        EXPECT_TRUE(screens.front().primary);
        EXPECT_EQ(screens.front().width, QGuiApplication::primaryScreen()->geometry().width());
    }
}

} // namespace
