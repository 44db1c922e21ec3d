/*
 * GoogleTest cases for the renderer choice and its inputs. They cover how resolveRenderer turns a
 * stored option and a probe into an EQtRenderer, how the support checks answer from the tester's
 * bits and reject values outside the enumeration, display names, how the software scene graph is
 * applied through QMLSCENE_DEVICE, and which renderer counts as in use under QT_QUICK_BACKEND.
 * They also test the GPU blacklist in detectSupportedRenderers, with its per-adapter cache, and
 * readGpuDescription on a built DRM folder tree. Tests that set an environment variable unset it
 * again, so later tests start without it.
 */
#include "qtwindowsopengltester/qtrenderer.h"
#include "qtwindowsopengltester/qwindowsopengltester.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

using quelm::EQtRenderer;
using Bits = QWindowsOpenGLTester::Renderers;

// One row: the stored option, whether the probe finds desktop OpenGL (option 1) usable, and the
// renderer expected.
struct TChoiceCase
{
    int option;
    bool desktopUsable;
    EQtRenderer expected;
};

class RendererChoiceTest : public ::testing::TestWithParam<TChoiceCase>
{
};

TEST_P(RendererChoiceTest, ResolvesTheStoredOptionFromTheProbeResult)
{
    const TChoiceCase& choice = GetParam();
    std::vector<int> asked;
    // The probe records every option it is asked about and answers true only for 1, and only when
    // the row says desktop OpenGL is usable.
    const EQtRenderer result = quelm::resolveRenderer(choice.option,
                                                      [&](int Renderer)
                                                      {
                                                          asked.push_back(Renderer);
                                                          return Renderer == 1 && choice.desktopUsable;
                                                      });
    EXPECT_EQ(result, choice.expected);
    // A choice the player made explicitly is applied without a support test.
    if (choice.option >= 1 && choice.option <= 5)
    {
        EXPECT_TRUE(asked.empty());
    }
}

// Option 0 gives desktop OpenGL when the probe finds it, otherwise the software scene graph.
// Options 1 and 2 ignore the probe. Options 3, 4 and 5 all resolve to the software scene graph.
// The rows for 9 and -1 resolve as 0 would with the same probe answer.
INSTANTIATE_TEST_SUITE_P(pOptions, RendererChoiceTest,
                         ::testing::Values(TChoiceCase{0, true, EQtRenderer::DesktopOpenGL},
                                           TChoiceCase{0, false, EQtRenderer::SoftwareSceneGraph},
                                           TChoiceCase{1, false, EQtRenderer::DesktopOpenGL},
                                           TChoiceCase{2, false, EQtRenderer::SoftwareOpenGL},
                                           TChoiceCase{3, true, EQtRenderer::SoftwareSceneGraph},
                                           TChoiceCase{4, true, EQtRenderer::SoftwareSceneGraph},
                                           TChoiceCase{5, true, EQtRenderer::SoftwareSceneGraph},
                                           TChoiceCase{9, true, EQtRenderer::DesktopOpenGL},
                                           TChoiceCase{-1, false, EQtRenderer::SoftwareSceneGraph}));

TEST(RendererSupportTest, AnswersFromTheTestBits)
{
    const Bits desktopAndSoftware =
        Bits(QWindowsOpenGLTester::DesktopGl) | QWindowsOpenGLTester::SoftwareRasterizer;
    const Bits softwareOnly(QWindowsOpenGLTester::SoftwareRasterizer);
    const Bits angleOnly(QWindowsOpenGLTester::AngleRendererD3d9);

    // Option 1 needs the DesktopGl bit and option 2 the software rasterizer; option 4 fails even
    // with both of those bits, while option 5 passes with the D3D9 ANGLE bit alone.
    EXPECT_TRUE(quelm::isRendererSupportedBy(1, desktopAndSoftware));
    EXPECT_FALSE(quelm::isRendererSupportedBy(1, softwareOnly));
    EXPECT_TRUE(quelm::isRendererSupportedBy(2, softwareOnly));
    EXPECT_FALSE(quelm::isRendererSupportedBy(4, desktopAndSoftware));
    EXPECT_TRUE(quelm::isRendererSupportedBy(5, angleOnly));
    // Options 0 and 3 count as supported with no bits at all, and in the live check as well.
    for (int alwaysUsable : {0, 3})
    {
        EXPECT_TRUE(quelm::isRendererSupportedBy(alwaysUsable, Bits()));
        EXPECT_TRUE(quelm::isRendererSupported(alwaysUsable));
    }
}

TEST(RendererSupportTest, RejectsValuesOutsideTheEnumeration)
{
    // The valid range is 0 to 5: -1, 6 and 100 must throw from both checks.
    for (int value : {-1, 6, 100})
    {
        EXPECT_THROW(quelm::isRendererSupported(value), std::invalid_argument) << value;
        EXPECT_THROW(quelm::isRendererSupportedBy(value, Bits()), std::invalid_argument) << value;
    }
}

TEST(RendererSupportTest, NamesUnknownValuesWithTheUnknownText)
{
    // Unlike the support checks, the display name doesn't throw for an unknown value; it returns
    // the fixed unknown text.
    EXPECT_EQ(quelm::rendererDisplayName(7), QStringLiteral("dummy_unknown"));
    EXPECT_EQ(quelm::rendererDisplayName(3), QStringLiteral("renderer_software"));
}

TEST(RendererSupportTest, SoftwareSceneGraphIsAppliedThroughTheSceneGraphAdaptation)
{
    // Unset first, so the check sees only what applyRenderer writes, and again at the end so the
    // variable doesn't leak into later tests.
    qunsetenv("QMLSCENE_DEVICE");
    quelm::applyRenderer(EQtRenderer::AngleCurrentVersion);
    EXPECT_EQ(quelm::activeRenderer(), EQtRenderer::SoftwareSceneGraph);
    EXPECT_EQ(qgetenv("QMLSCENE_DEVICE"), QByteArray("softwarecontext"));
    qunsetenv("QMLSCENE_DEVICE");
}

// The environment can give the scene graph its software back end whatever renderer was applied
// (QT_QUICK_BACKEND=software); that back end is then the renderer that draws.
TEST(RendererInUseTest, IsTheSoftwareSceneGraphWheneverTheSceneGraphRunsIt)
{
    // Rows of the renderer applied, the QT_QUICK_BACKEND value and the renderer expected in use.
    // Both "software" and "softwarecontext" override the applied renderer; an empty value leaves
    // it as applied.
    struct TCase
    {
        EQtRenderer applied;
        const char* pBackend;
        EQtRenderer inUse;
    };
    for (const TCase& row :
         {TCase{EQtRenderer::DesktopOpenGL, "", EQtRenderer::DesktopOpenGL},
          TCase{EQtRenderer::DesktopOpenGL, "software", EQtRenderer::SoftwareSceneGraph},
          TCase{EQtRenderer::SoftwareOpenGL, "software", EQtRenderer::SoftwareSceneGraph},
          TCase{EQtRenderer::DesktopOpenGL, "softwarecontext", EQtRenderer::SoftwareSceneGraph},
          TCase{EQtRenderer::SoftwareSceneGraph, "softwarecontext", EQtRenderer::SoftwareSceneGraph},
          TCase{EQtRenderer::SoftwareOpenGL, "", EQtRenderer::SoftwareOpenGL},
          TCase{EQtRenderer::Automatic, "", EQtRenderer::Automatic}})
    {
        // The row's applied value and back end are printed with a failure, so a failing row can be
        // found.
        EXPECT_EQ(quelm::rendererInUse(row.applied, QString::fromLatin1(row.pBackend)), row.inUse)
            << static_cast<int>(row.applied) << " " << row.pBackend;
    }
}

// Each test uses an adapter of its own: results are cached per adapter for the process.
GpuDescription adapter(uint32_t VendorId)
{
    // deviceId is the same for every adapter; the vendor id alone keeps adapters, and thus their
    // cached results, apart.
    GpuDescription gpu;
    gpu.vendorId = VendorId;
    gpu.deviceId = 0x42;
    return gpu;
}

class GpuBlacklistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test gets a fresh temporary folder; the blacklist file in it exists only once
        // writeBlacklist has run.
        m_Path = m_Directory.filePath(QStringLiteral("gpublacklist.json"));
        qputenv("QT_OPENGL_BUGLIST", QFile::encodeName(m_Path));
    }
    // Unset so that no later test reads a file from a folder that has been deleted.
    void TearDown() override { qunsetenv("QT_OPENGL_BUGLIST"); }

    void writeBlacklist(const QByteArray& Content)
    {
        QFile file(m_Path);
        // An ASSERT in a void helper returns from the helper only; the test goes on and fails
        // later on what it reads.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Content);
    }

    static QByteArray entry(uint32_t VendorId, const QByteArray& Features)
    {
        // entry(0x1001, "\"disable_desktopgl\"") gives one Linux entry for vendor "0x1001" whose
        // features list is that string.
        return "{ \"entries\": [ { \"id\": 1, \"description\": \"test\", \"vendor_id\": \"0x" +
               QByteArray::number(VendorId, 16) + "\", \"os\": { \"type\": \"linux\" }, \"features\": [ " +
               Features + " ] } ] }";
    }

    QTemporaryDir m_Directory;
    QString m_Path;
};

TEST_F(GpuBlacklistTest, DisablesDesktopOpenGLForTheListedAdapterOnly)
{
    writeBlacklist(entry(0x1001, "\"disable_desktopgl\""));
    // The probe always succeeds, so only the blacklist can strike desktop OpenGL.
    const auto probe = [] { return true; };
    const Bits listed = QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x1001), false, probe);
    const Bits other = QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x1002), false, probe);
    EXPECT_FALSE(listed.testFlag(QWindowsOpenGLTester::DesktopGl));
    EXPECT_TRUE(listed.testFlag(QWindowsOpenGLTester::SoftwareRasterizer));
    EXPECT_TRUE(other.testFlag(QWindowsOpenGLTester::DesktopGl));
    // With desktop OpenGL struck, the automatic choice falls back to the software scene graph.
    EXPECT_EQ(quelm::resolveRenderer(0, [&](int Renderer)
                                     { return quelm::isRendererSupportedBy(Renderer, listed); }),
              EQtRenderer::SoftwareSceneGraph);
}

TEST_F(GpuBlacklistTest, TestsEachAdapterOnce)
{
    writeBlacklist(entry(0x2001, "\"disable_d3d9\""));
    int probes = 0;
    const auto probe = [&probes]
    {
        ++probes;
        return true;
    };
    // The blacklist names another vendor, so both calls see the same adapter 0x2002; a cached
    // second call leaves the probe count at 1.
    const Bits first = QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x2002), false, probe);
    const Bits second = QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x2002), false, probe);
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(first, second);
}

TEST_F(GpuBlacklistTest, UnreadableOrMalformedBlacklistsStrikeNothing)
{
    // Not JSON, a JSON array instead of an object, and a valid entry for this very vendor behind 2
    // MiB of spaces: none of the three may strike desktop OpenGL.
    const struct
    {
        uint32_t vendorId;
        QByteArray content;
    } cases[] = {
        {0x3001, "this is not json"},
        {0x3002, "[ \"disable_desktopgl\" ]"},
        {0x3003, QByteArray(2 * 1024 * 1024, ' ') + entry(0x3003, "\"disable_desktopgl\"")},
    };
    for (const auto& blacklist : cases)
    {
        writeBlacklist(blacklist.content);
        const Bits bits = QWindowsOpenGLTester::detectSupportedRenderers(adapter(blacklist.vendorId), false,
                                                                         [] { return true; });
        EXPECT_TRUE(bits.testFlag(QWindowsOpenGLTester::DesktopGl)) << std::hex << blacklist.vendorId;
    }
    // A missing file must behave like a bad one.
    QFile::remove(m_Path);
    const Bits missing =
        QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x3004), false, [] { return true; });
    EXPECT_TRUE(missing.testFlag(QWindowsOpenGLTester::DesktopGl));
}

TEST_F(GpuBlacklistTest, NeverReportsAngleOnThisPlatform)
{
    writeBlacklist("{ \"entries\": [] }");
    const Bits bits =
        QWindowsOpenGLTester::detectSupportedRenderers(adapter(0x4001), false, [] { return false; });
    EXPECT_EQ(bits, Bits(QWindowsOpenGLTester::SoftwareRasterizer));
    EXPECT_EQ(rendererBitsText(bits), QStringLiteral("QFlags(0x20)"));
}

} // namespace

namespace
{

void writeAttribute(const QString& Path, const QByteArray& Value)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each attribute is written with a trailing newline, as sysfs files have one, so the reader
    // must strip it.
    file.write(Value + "\n");
}

TEST(GpuDescriptionTest, ReadsTheFirstCardAndSkipsConnectors)
{
    QTemporaryDir drm;
    QDir root(drm.path());
    // A connector folder with its own vendor file sits beside card0; reading 0x10de rather than
    // 0x9999 shows the connector was skipped.
    ASSERT_TRUE(root.mkpath(QStringLiteral("card0-HDMI-A-1/device")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("card0/device")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("drivers/testgpu")));
    writeAttribute(root.filePath(QStringLiteral("card0-HDMI-A-1/device/vendor")), "0x9999");
    writeAttribute(root.filePath(QStringLiteral("card0/device/vendor")), "0x10de");
    writeAttribute(root.filePath(QStringLiteral("card0/device/device")), "0x1c82");
    writeAttribute(root.filePath(QStringLiteral("card0/device/revision")), "0xa1");
    writeAttribute(root.filePath(QStringLiteral("card0/device/subsystem_device")), "0x8613");
    // The driver name comes from the last part of the link target, here "testgpu".
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("drivers/testgpu")),
                            root.filePath(QStringLiteral("card0/device/driver"))));

    const GpuDescription gpu = readGpuDescription(drm.path());
    EXPECT_EQ(gpu.vendorId, 0x10deu);
    EXPECT_EQ(gpu.deviceId, 0x1c82u);
    EXPECT_EQ(gpu.revision, 0xa1u);
    EXPECT_EQ(gpu.subSysId, 0x8613u);
    EXPECT_EQ(gpu.driverName, QByteArray("testgpu"));
}

TEST(GpuDescriptionTest, MachineWithoutCardsGivesTheEmptyDescription)
{
    QTemporaryDir drm;
    // An empty tree and a path that doesn't exist both give the empty description.
    EXPECT_TRUE(readGpuDescription(drm.path()).isEmpty());
    EXPECT_TRUE(readGpuDescription(drm.filePath(QStringLiteral("missing"))).isEmpty());
}

} // namespace
