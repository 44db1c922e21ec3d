/*
 * Tests how TQuelmConfig finds and reads its settings inside a temporary base directory. Without
 * conf/config.ini it reads its built-in file. Once that conf file exists, it takes the built-in
 * file's place completely, so keys it lacks fall back to each getter's own default. Out-of-range
 * values are clamped when read, and after the config is destroyed the conf file holds the clamped
 * value, while values needing no clamp keep their text.
 */
#include "config/quelmconfig.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <functional>

namespace quelm::config
{
namespace
{

class QuelmConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Base.isValid()); }

    // Creates the conf folder when missing and overwrites config.ini with Content; tests call it
    // before makeConfig so the config they build reads the new text.
    void writeConfIni(const QByteArray& Content)
    {
        ASSERT_TRUE(QDir(m_Base.path()).mkpath("conf"));
        QFile file(confIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
    }

    QString confIniPath() const { return m_Base.path() + "/conf/config.ini"; }

    // Builds a fresh config whose file system helper is rooted at the temporary directory, which
    // is where the tests expect conf/config.ini to be looked up.
    std::unique_ptr<TQuelmConfig> makeConfig()
    {
        auto helper = std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
            QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>());
        return std::make_unique<TQuelmConfig>(helper);
    }

    // What the conf file holds once the reader is gone and its settings are written.
    QVariant storedValue(const QString& Section, const QString& Key)
    {
        QSettings settings(confIniPath(), QSettings::IniFormat);
        settings.beginGroup(Section);
        return settings.value(Key);
    }

    QTemporaryDir m_Base;
};

// These values describe the built-in file itself, so any edit to that file has to be reflected
// here.
TEST_F(QuelmConfigTest, WithoutConfFileTheBuiltInFileApplies)
{
    auto config = makeConfig();
    EXPECT_EQ(config->getFpsHistoryRecipient().path(), "/services/hardwarereceiver.php");
    EXPECT_EQ(config->getLoginWebService().path(), "/services/login.php");
    EXPECT_EQ(config->getCrashReportUrl().path(), "/services/crashreceiver.php");
    EXPECT_EQ(config->getTutorialProgressWebService().path(), "/services/tutorialprogress.php");
    EXPECT_EQ(config->getMotdUrl().fileName(), "motd.txt");
    EXPECT_EQ(config->getStatusOptionsUrl().fragment(), "statusoptions");
    EXPECT_EQ(config->getQuelmStoreGetCoinsUrl().query(),
              "subtopic=redirectlogin&clienttarget=payment&clientselection=SC3");
    EXPECT_FALSE(config->getVelmoraUrl().isEmpty());
    EXPECT_EQ(config->getFpsHistorySampleRate(), 30000);
    EXPECT_EQ(config->getFpsHistoryUploadRate(), 300);
    EXPECT_EQ(config->getMaximumNumberOfEffects(), 200u);
    EXPECT_EQ(config->getRenderLoopType(), "basic");
    EXPECT_DOUBLE_EQ(config->getTimeLapseFactor(), 1.0);
    EXPECT_EQ(config->getSimulatedGameclientLag().count(), 0);
    EXPECT_EQ(config->getSimulatedGameserverLag().count(), 0);
    EXPECT_FALSE(config->readBool("DEBUG", "showSpeechBubbleBoundingRect", false));
    EXPECT_EQ(config->getMaxMillisecondsToFinishCurrentMovementBeforeSendNext(), 0u);
    // The default handed in is 0.5 but 1.0 comes back, so the built-in file sets this key.
    EXPECT_DOUBLE_EQ(config->readDouble("MOVEMENT", "minPercentageOfCurrentMovementBeforeSendNext", 0.5),
                     1.0);
    EXPECT_EQ(config->readInt64("GRAPHICS", "missileFlyDelayMsec", 0), 150);
    EXPECT_EQ(config->readUIntWithMinimum("NETWORK", "maxConcurrentDownloads", 5, 1), 5u);
    EXPECT_EQ(config->readUIntWithMinimum("GRAPHICS", "qsgAtlasWidth", 2048, 512), 2048u);
    EXPECT_EQ(config->getMaxChatBacklogLength(), 1000u);
    // Commented out in the built-in file, so the automatic size handed in applies.
    EXPECT_EQ(config->readUIntWithMinimum("GRAPHICS", "spritesheetCacheSize", 123, 2), 123u);
    EXPECT_EQ(config->getGameserverRsaPublicKeyModulus(), "");
    EXPECT_FALSE(config->checkGameserverRsaPublicKeyModulus().isEmpty());
    EXPECT_EQ(config->getLauncherFileName(), "Quelm.exe");
}

// Only one key is set, and every other getter returns its own fallback, such as a sample rate of
// 1000 instead of the built-in 30000, so the built-in file is not merged under the conf file.
TEST_F(QuelmConfigTest, ConfFileReplacesTheBuiltInFileWhole)
{
    writeConfIni("[NETWORK]\nmaxConcurrentDownloads=3\n");
    auto config = makeConfig();
    EXPECT_EQ(config->readUIntWithMinimum("NETWORK", "maxConcurrentDownloads", 5, 1), 3u);
    EXPECT_EQ(config->getFpsHistorySampleRate(), 1000);
    EXPECT_EQ(config->getFpsHistoryUploadRate(), 60);
    EXPECT_TRUE(config->getFpsHistoryRecipient().isEmpty());
    EXPECT_TRUE(config->getLoginWebService().isEmpty());
    EXPECT_TRUE(config->getMotdUrl().isEmpty());
    EXPECT_EQ(config->getManualUrl(), TQuelmConfig::productWebSite());
}

// QSettings reads an unquoted INI value containing commas as a list, so this checks that the
// getter still returns the whole text as a single URL.
TEST_F(QuelmConfigTest, UrlWithCommaIsReadWhole)
{
    writeConfIni("[URLS]\nmanualUrl=https://host.example/a,b?x=1,2\n");
    EXPECT_EQ(makeConfig()->getManualUrl(), QUrl("https://host.example/a,b?x=1,2"));
}

// One row of the clamp table: the text written under section and key, how to read it, what the
// read must return and what the file must hold afterwards.
struct TClampCase
{
    const char* name;
    const char* section;
    const char* key;
    const char* fileValue;
    // Either a getter adapter or readUIntWithMinimum bound to fixed arguments, so one test body
    // handles both kinds of read.
    std::function<QVariant(TQuelmConfig&)> read;
    QVariant expected;
    // Empty when the file must keep the value it had.
    QVariant writtenBack;
};

class QuelmConfigClamp : public QuelmConfigTest, public ::testing::WithParamInterface<TClampCase>
{
};

// The order matters: read inside the inner block, let the config be destroyed so its settings are
// written, then reopen the file.
TEST_P(QuelmConfigClamp, ReadsTheBoundAndWritesItBack)
{
    const TClampCase& c = GetParam();
    writeConfIni(QStringLiteral("[%1]\n%2=%3\n").arg(c.section, c.key, c.fileValue).toUtf8());
    {
        auto config = makeConfig();
        EXPECT_EQ(c.read(*config), c.expected);
    }
    const QVariant stored = storedValue(c.section, c.key);
    // A valid writtenBack marks a clamped case whose bound must replace the file text; otherwise
    // the original text must survive, so "400" stays "400" and "-3" stays "-3".
    if (c.writtenBack.isValid())
    {
        EXPECT_EQ(stored.toString(), c.writtenBack.toString());
    }
    else
    {
        EXPECT_EQ(stored.toString(), QString::fromLatin1(c.fileValue));
    }
}

QVariant effects(TQuelmConfig& Config)
{
    return Config.getMaximumNumberOfEffects();
}
QVariant timeLapse(TQuelmConfig& Config)
{
    return Config.getTimeLapseFactor();
}
QVariant sampleRate(TQuelmConfig& Config)
{
    return qlonglong(Config.getFpsHistorySampleRate());
}
QVariant uploadRate(TQuelmConfig& Config)
{
    return qlonglong(Config.getFpsHistoryUploadRate());
}
QVariant backlog(TQuelmConfig& Config)
{
    return Config.getMaxChatBacklogLength();
}
QVariant downloads(TQuelmConfig& Config)
{
    return Config.getMaxConcurrentDownloads();
}
QVariant atlasWidth(TQuelmConfig& Config)
{
    return Config.getQsgAtlasWidth();
}
QVariant atlasHeight(TQuelmConfig& Config)
{
    return Config.getQsgAtlasHeight();
}
QVariant uintWithMinimum(const char* pSection, const char* pKey, uint32_t Default, uint32_t Minimum,
                         TQuelmConfig& Config)
{
    return Config.readUIntWithMinimum(pSection, pKey, Default, Minimum);
}

using namespace std::placeholders;

// Bounds the rows expect: effects at most 400, time-lapse factor 0.1 to 1000 with nan read as 0.1,
// FPS sample rate at least 100 and upload rate at least 1, chat backlog at least 5, atlas sizes at
// least 512. An empty last field means the file keeps its text, so "-3" reads as 0 yet stays "-3",
// while unreadable "abc" reads as the minimum 1 and is written back.
INSTANTIATE_TEST_SUITE_P(
    Table, QuelmConfigClamp,
    ::testing::Values(
        TClampCase{"EffectsAboveMaximum", "GRAPHICS", "maximumNumberOfEffects", "401", effects, 400u, 400u},
        TClampCase{"EffectsAtMaximum", "GRAPHICS", "maximumNumberOfEffects", "400", effects, 400u, {}},
        TClampCase{"EffectsZero", "GRAPHICS", "maximumNumberOfEffects", "0", effects, 0u, {}},
        TClampCase{"EffectsNegativeIsNoNumber", "GRAPHICS", "maximumNumberOfEffects", "-3", effects, 0u, {}},
        TClampCase{"TimeLapseBelow", "SESSIONDUMP", "timeLapseFactor", "0.05", timeLapse, 0.1, 0.1},
        TClampCase{"TimeLapseAbove", "SESSIONDUMP", "timeLapseFactor", "5000", timeLapse, 1000.0, 1000},
        TClampCase{"TimeLapseAtLowerBound", "SESSIONDUMP", "timeLapseFactor", "0.1", timeLapse, 0.1, {}},
        TClampCase{"TimeLapseAtUpperBound", "SESSIONDUMP", "timeLapseFactor", "1000", timeLapse, 1000.0, {}},
        TClampCase{"TimeLapseNotANumber", "SESSIONDUMP", "timeLapseFactor", "nan", timeLapse, 0.1, 0.1},
        TClampCase{"SampleRateBelow", "FPSHISTORY", "sampleRateMsec", "50", sampleRate, 100ll, 100},
        TClampCase{"UploadRateZero", "FPSHISTORY", "uploadRateSec", "0", uploadRate, 1ll, 1},
        TClampCase{"UploadRateNegative", "FPSHISTORY", "uploadRateSec", "-20", uploadRate, 1ll, 1},
        TClampCase{"AtlasWidthBelow", "GRAPHICS", "qsgAtlasWidth", "256",
                   std::bind(uintWithMinimum, "GRAPHICS", "qsgAtlasWidth", 2048, 512, _1), 512u, 512u},
        TClampCase{"BacklogBelow", "CHAT", "maxChatBacklogLength", "4", backlog, 5u, 5u},
        TClampCase{"InputHistoryZero", "CHAT", "maxChatInputHistoryLength", "0",
                   std::bind(uintWithMinimum, "CHAT", "maxChatInputHistoryLength", 1000, 1, _1), 1u, 1u},
        TClampCase{"SpritesheetCacheBelow", "GRAPHICS", "spritesheetCacheSize", "1",
                   std::bind(uintWithMinimum, "GRAPHICS", "spritesheetCacheSize", 300, 2, _1), 2u, 2u},
        TClampCase{"DownloadsUnreadable", "NETWORK", "maxConcurrentDownloads", "abc",
                   std::bind(uintWithMinimum, "NETWORK", "maxConcurrentDownloads", 5, 1, _1), 1u, 1u},
        // Counted in int by their users: an unsigned value past the int range must not wrap negative.
        TClampCase{"DownloadsAboveIntRange",
                   "NETWORK",
                   "maxConcurrentDownloads",
                   "4294967295",
                   downloads,
                   std::numeric_limits<int>::max(),
                   {}},
        TClampCase{"DownloadsZero", "NETWORK", "maxConcurrentDownloads", "0", downloads, 1, 1},
        TClampCase{"AtlasWidthAboveIntRange",
                   "GRAPHICS",
                   "qsgAtlasWidth",
                   "2147483648",
                   atlasWidth,
                   std::numeric_limits<int>::max(),
                   {}},
        TClampCase{"AtlasHeightBelow", "GRAPHICS", "qsgAtlasHeight", "100", atlasHeight, 512, 512}),
    [](const ::testing::TestParamInfo<TClampCase>& Info) { return std::string(Info.param.name); });

// A 2048 default read with minimum 4096 comes back as 4096. Destroying the config must not create
// conf/config.ini, yet a second config in the same process still returns 4096 with minimum 512.
TEST_F(QuelmConfigTest, ClampsOfTheBuiltInFileLastOnlyForTheRun)
{
    // Qt keeps the unwritable resource's pending values for the whole process, so this test uses
    // a key no other test reads.
    auto config = makeConfig();
    EXPECT_EQ(config->readUIntWithMinimum("GRAPHICS", "qsgAtlasHeight", 2048, 4096), 4096u);
    config.reset();
    EXPECT_FALSE(QFile::exists(confIniPath()));
    EXPECT_EQ(makeConfig()->readUIntWithMinimum("GRAPHICS", "qsgAtlasHeight", 2048, 512), 4096u);
}

// A modulus to write into the conf file and whether the check must accept it.
struct TModulusCase
{
    const char* name;
    QString modulus;
    bool valid;
};

class QuelmConfigRsaModulus : public QuelmConfigTest, public ::testing::WithParamInterface<TModulusCase>
{
};

TEST_P(QuelmConfigRsaModulus, IsCheckedBeforeTheLoginUsesIt)
{
    writeConfIni(
        QStringLiteral("[NETWORK]\ngameserverRsaPublicKeyModulus=%1\n").arg(GetParam().modulus).toUtf8());
    auto config = makeConfig();
    // An empty message means the modulus was accepted; the message is printed on failure to show
    // why a case was refused.
    EXPECT_EQ(config->checkGameserverRsaPublicKeyModulus().isEmpty(), GetParam().valid)
        << config->checkGameserverRsaPublicKeyModulus().toStdString();
}

// 256 hexadecimal digits of 4 bits each give 1024 bits; the leading c sets the top bit so all 1024
// count, and the final 1 makes the value odd.
const QString Valid1024BitModulus =
    QStringLiteral("c") + QString(254, QLatin1Char('0')) + QStringLiteral("1");

// Leading zeros add digits but no bits, so 00 plus the valid value is still 1024 bits; c0000001 is
// 32 bits, the Even row ends in 2, and 1 followed by 1024 f digits is 4097 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, QuelmConfigRsaModulus,
    ::testing::Values(TModulusCase{"Empty", "", false},
                      TModulusCase{"Valid1024Bits", Valid1024BitModulus, true},
                      TModulusCase{"LeadingZerosDoNotCount", "00" + Valid1024BitModulus, true},
                      TModulusCase{"NotHexadecimal", "zz" + Valid1024BitModulus, false},
                      TModulusCase{"TooShort", "c0000001", false},
                      TModulusCase{"Even", Valid1024BitModulus.left(255) + "2", false},
                      TModulusCase{"TooLong", "1" + QString(1024, QLatin1Char('f')), false}),
    [](const ::testing::TestParamInfo<TModulusCase>& Info) { return std::string(Info.param.name); });

// A plain name from the conf file is used as given; a relative or absolute path, a bare .. or a
// name with backslashes gives Quelm.exe instead.
TEST_F(QuelmConfigTest, LauncherNameMustBeAPlainFileName)
{
    writeConfIni("[LAUNCHER]\nlauncherFileName=quelm-launcher\n");
    EXPECT_EQ(makeConfig()->getLauncherFileName(), "quelm-launcher");
    for (const char* name : {"../../bin/sh", "/usr/bin/env", "..", "dir\\\\name"})
    {
        writeConfIni(QByteArray("[LAUNCHER]\nlauncherFileName=") + name + "\n");
        EXPECT_EQ(makeConfig()->getLauncherFileName(), "Quelm.exe") << name;
    }
}

} // namespace
} // namespace quelm::config
