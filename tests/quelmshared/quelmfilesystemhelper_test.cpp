/*
 * Checks TQuelmFileSystemHelper inside a temporary folder tree: role folders created on request,
 * client options, the config.ini fallback, crash dumps with their field files, minimap files,
 * guarded log names, and survey and licence texts. Static members are tested separately: the
 * default base folder, launcher arguments per start mode, finding and starting the launcher, and
 * the force-patch marker. LauncherTest plants shell scripts that record how they were started. The
 * last tests cover registerResourcesBinaryFiles, which loads '<name>_resources.rcc' from a folder
 * and throws on a missing or broken file.
 */
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/resourcesbinaryfiles.h"

#include "shared/coordinate.h"
#include "shared/filesystemhelper.h"

#include "support/temporaryfiletree.h"
#include "support/testhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using quelm::shared::ELauncherStartMode;
using quelm::shared::TQuelmFileSystemHelper;

class QuelmFileSystemHelperTest : public ::testing::Test
{
protected:
    // path, put and read resolve names under the temporary root, so tests name files the way the
    // helper lays them out.
    QString path(const QString& Relative) const { return m_Base.path(Relative); }

    QString put(const QString& Relative, const QByteArray& Bytes) { return m_Base.put(Relative, Bytes); }

    QByteArray read(const QString& Relative) const { return m_Base.read(Relative); }

    quelm::test::TTemporaryFileTree m_Base;
    std::shared_ptr<shared::TFileSystemHelper> m_pFileSystem = std::make_shared<shared::TFileSystemHelper>();
    // Members initialize in declaration order, so m_Base and m_pFileSystem are built before
    // m_Helper uses them; declaring m_Helper first would hand it an unbuilt root.
    TQuelmFileSystemHelper m_Helper{QDir(m_Base.root()), m_pFileSystem};
};

TEST_F(QuelmFileSystemHelperTest, MissingBaseFolderIsRefused)
{
    const QString missing = path(QStringLiteral("nowhere"));
    try
    {
        TQuelmFileSystemHelper helper(QDir(missing), m_pFileSystem);
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& error)
    {
        // The message must name the missing folder exactly; what() is read as local 8-bit text.
        EXPECT_EQ(QString::fromLocal8Bit(error.what()),
                  QStringLiteral("base directory '%1' does not exist").arg(missing));
    }
}

TEST_F(QuelmFileSystemHelperTest, RoleFoldersAreCreatedOnRequest)
{
    using Getter = QDir (TQuelmFileSystemHelper::*)();
    // Each getter paired with the folder it must create under the base.
    const std::vector<std::pair<Getter, QString>> roles = {
        {&TQuelmFileSystemHelper::getAssetsDirectory, QStringLiteral("assets")},
        {&TQuelmFileSystemHelper::getLogDirectory, QStringLiteral("log")},
        {&TQuelmFileSystemHelper::getMapDirectory, QStringLiteral("map")},
        {&TQuelmFileSystemHelper::getMinimapDirectory, QStringLiteral("minimap")},
        {&TQuelmFileSystemHelper::getCrashdumpDirectory, QStringLiteral("crashdump")},
        {&TQuelmFileSystemHelper::getThirdPartyLicencesDirectory, QStringLiteral("3rdpartylicences")},
        {&TQuelmFileSystemHelper::getStoreImagesDirectory, QStringLiteral("storeimages")},
    };
    for (const auto& [getter, name] : roles)
    {
        // The folder is absent before the first getter call, so the getter is what creates it.
        EXPECT_FALSE(QFileInfo(path(name)).exists()) << name.toStdString();
        const QDir first = (m_Helper.*getter)();
        const QDir second = (m_Helper.*getter)();
        EXPECT_TRUE(QFileInfo(path(name)).isDir()) << name.toStdString();
        EXPECT_EQ(first.canonicalPath(), QDir(path(name)).canonicalPath());
        // A second call finds the existing folder and returns the same directory.
        EXPECT_EQ(first, second);
    }
}

TEST_F(QuelmFileSystemHelperTest, ConfPathDoesNotCreateTheFolder)
{
    // Only the path is built, with native separators, and the conf folder is not created.
    EXPECT_EQ(m_Helper.getConfFilePath(QStringLiteral("config.ini")),
              QDir::toNativeSeparators(m_Base.root() + QStringLiteral("/conf/config.ini")));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("conf"))).exists());
}

TEST_F(QuelmFileSystemHelperTest, ClientOptionsLoadSaveAndCorruption)
{
    // A missing options file gives a null document, not an error.
    EXPECT_TRUE(m_Helper.loadClientOptionsDocument().isNull());

    QJsonObject options;
    options.insert(QStringLiteral("version"), 3);
    m_Helper.saveClientOptionsDocument(QJsonDocument(options));
    EXPECT_EQ(m_Helper.loadClientOptionsDocument().object(), options);
    // The saved file contains a line break, so the JSON is written indented rather than compact.
    EXPECT_TRUE(read(QStringLiteral("conf/clientoptions.json")).contains('\n'));

    put(QStringLiteral("conf/clientoptions.json"), QByteArray());
    // An empty file is treated like a missing one.
    EXPECT_TRUE(m_Helper.loadClientOptionsDocument().isNull());

    // Text that is not valid JSON is an error with this exact message.
    put(QStringLiteral("conf/clientoptions.json"), QByteArray("{ broken"));
    try
    {
        m_Helper.loadClientOptionsDocument();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Unable to load client options, file might be corrupted");
    }
    // The unreadable file is left for the player, not replaced.
    EXPECT_EQ(read(QStringLiteral("conf/clientoptions.json")), QByteArray("{ broken"));
}

TEST_F(QuelmFileSystemHelperTest, ConfigIniFallsBackToTheBuiltInFile)
{
    // Without a local conf/config.ini the settings come from the built-in resource; once a local
    // file exists, its values are read.
    EXPECT_EQ(m_Helper.createConfigIniSettings()->fileName(), QStringLiteral(":/conf/config.ini"));
    put(QStringLiteral("conf/config.ini"), QByteArray("[General]\nkey=local\n"));
    const std::shared_ptr<QSettings> settings = m_Helper.createConfigIniSettings();
    EXPECT_EQ(settings->value(QStringLiteral("key")).toString(), QStringLiteral("local"));
}

TEST_F(QuelmFileSystemHelperTest, CrashDumpsAreFoundByNameAndDeletedWithTheirFields)
{
    // B.dmp and a.dmp test the order, a.dmp.json holds the fields for a.dmp, and a.txt is not a
    // dump.
    put(QStringLiteral("crashdump/B.dmp"), QByteArray("b"));
    put(QStringLiteral("crashdump/a.dmp"), QByteArray("a"));
    put(QStringLiteral("crashdump/a.dmp.json"), QByteArray("{\"fields\":1}"));
    put(QStringLiteral("crashdump/a.txt"), QByteArray("keep"));

    const QString first = m_Helper.getFirstCrashDumpFile();
    // a.dmp is chosen although 'B' comes before 'a' by character code, so the order is not by raw
    // code.
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("a.dmp"));
    EXPECT_TRUE(QFileInfo(first).isAbsolute());
    // Fields come from the dump's path with .json appended; B.dmp has no such file and gives an
    // empty result.
    EXPECT_EQ(m_Helper.readCrashReportFields(first), QByteArray("{\"fields\":1}"));
    EXPECT_TRUE(m_Helper.readCrashReportFields(path(QStringLiteral("crashdump/B.dmp"))).isEmpty());

    m_Helper.deleteCrashDumps();
    // Dumps and their field files are removed, and other files stay.
    EXPECT_EQ(QDir(path(QStringLiteral("crashdump"))).entryList(QDir::Files),
              QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(m_Helper.getFirstCrashDumpFile(), QString());
}

TEST_F(QuelmFileSystemHelperTest, MinimapFilesUseTheTileNames)
{
    // The file names carry the three coordinate numbers in order, and the negative one keeps its
    // sign.
    const shared::TCoordinate tile(-1, 2, 7);
    EXPECT_EQ(QFileInfo(m_Helper.getMinimapColorImagePath(tile)).fileName(),
              QStringLiteral("Minimap_Color_-1_2_7.png"));
    EXPECT_EQ(QFileInfo(m_Helper.getMinimapWaypointCostImagePath(tile)).fileName(),
              QStringLiteral("Minimap_WaypointCost_-1_2_7.png"));

    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 255));
    // Writing creates a PNG under minimap. Reading it back gives the same pixel, and an image
    // never written reads as a null pointer.
    m_Helper.writeMinimapColorImage(tile, image);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("minimap/Minimap_Color_-1_2_7.png"))).isFile());
    ASSERT_NE(m_Helper.readMinimapColorImage(tile), nullptr);
    EXPECT_EQ(m_Helper.readMinimapColorImage(tile)->pixel(0, 0), image.pixel(0, 0));
    EXPECT_EQ(m_Helper.readMinimapWaypointCostImage(tile), nullptr);

    // Markers read as empty before they exist, then come back byte for byte.
    EXPECT_TRUE(m_Helper.readMinimapMarkersFile().isEmpty());
    m_Helper.writeMinimapMarkersFile(QByteArray("\x01\x02", 2));
    EXPECT_EQ(read(QStringLiteral("minimap/minimapmarkers.bin")), QByteArray("\x01\x02", 2));
}

TEST_F(QuelmFileSystemHelperTest, LogTextFilesStayInsideTheLogFolder)
{
    m_Helper.appendToLogTextFile(QStringLiteral("server-report"), QStringLiteral("one\n"));
    // The second append adds to the file instead of replacing it.
    m_Helper.appendToLogTextFile(QStringLiteral("server-report"), QStringLiteral("two\n"));
    EXPECT_EQ(read(QStringLiteral("log/server-report.txt")), QByteArray("one\ntwo\n"));

    // Names that are empty, contain '..' anywhere, contain either path separator, are absolute, or
    // hold control characters or NUL.
    const QStringList unsafeNames = {QString(),
                                     QStringLiteral(".."),
                                     QStringLiteral("../escaped"),
                                     QStringLiteral("sub/name"),
                                     QStringLiteral("sub\\name"),
                                     QStringLiteral("/tmp/absolute"),
                                     QStringLiteral("a..b"),
                                     QStringLiteral("line\nbreak"),
                                     QStringLiteral("bell\x07"),
                                     QStringLiteral("nul") + QChar(0)};
    for (const QString& name : unsafeNames)
    {
        // Both the append and the path lookup refuse each name.
        EXPECT_THROW(m_Helper.appendToLogTextFile(name, QStringLiteral("escaped")), std::invalid_argument)
            << name.toStdString();
        EXPECT_THROW(m_Helper.getLogTextFilePath(name), std::invalid_argument) << name.toStdString();
    }
    // Nothing was written outside the log folder, and nothing inside it besides the one valid
    // file.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("escaped.txt"))).exists());
    EXPECT_EQ(QDir(path(QStringLiteral("log"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("server-report.txt")});

    // A file that cannot take the text is reported, not passed over.
    ASSERT_TRUE(QDir(path(QStringLiteral("log"))).mkdir(QStringLiteral("taken.txt")));
    // A folder named taken.txt cannot take the text, and that failure is a std::runtime_error,
    // apart from the invalid_argument used for bad names.
    EXPECT_THROW(m_Helper.appendToLogTextFile(QStringLiteral("taken"), QStringLiteral("lost")),
                 std::runtime_error);
}

TEST_F(QuelmFileSystemHelperTest, SurveyAndLicenceTexts)
{
    m_Helper.writeSystemSurveyFile(QStringLiteral("memory: 8 GiB"));
    // The survey text is written as given, under log.
    EXPECT_EQ(read(QStringLiteral("log/systemsurvey.txt")), QByteArray("memory: 8 GiB"));

    // With no licence files the result is an empty string.
    EXPECT_EQ(m_Helper.readThirdPartyLicences(), QString());
    put(QStringLiteral("3rdpartylicences/b.txt"), QByteArray("second"));
    put(QStringLiteral("3rdpartylicences/A.txt"), QString::fromUtf8("first \u00e9").toUtf8());
    // Files are joined in name order with a blank line between them, and their bytes are decoded
    // as UTF-8.
    EXPECT_EQ(m_Helper.readThirdPartyLicences(), QString::fromUtf8("first \u00e9\n\nsecond"));
}

TEST_F(QuelmFileSystemHelperTest, TranslationCatalogueSitsBesideTheExecutable)
{
    // Translations are found beside the executable, not under the base folder.
    EXPECT_EQ(m_Helper.getTranslationDirectory(), QDir(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(m_Helper.getTranslationFileName(), QStringLiteral("client.en"));
}

TEST(QuelmFileSystemHelperStatics, DefaultBaseIsTheParentOfTheExecutableFolder)
{
    QDir expected(QCoreApplication::applicationDirPath());
    // cdUp moves from the executable's folder to its parent.
    expected.cdUp();
    EXPECT_EQ(TQuelmFileSystemHelper::getDefaultBaseDirectory(), expected);
    // No ANGLE folders exist here: the executable's folder stands in.
    EXPECT_EQ(TQuelmFileSystemHelper::getAngleDirectory(true), QDir(QCoreApplication::applicationDirPath()));
}

TEST(QuelmFileSystemHelperStatics, LauncherArgumentsFollowTheMode)
{
    const QString client = QStringLiteral("/opt/game/bin/client");
    EXPECT_EQ(TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode::FirstLaunch, client),
              QStringList{QStringLiteral("--first-launch")});
    EXPECT_EQ(TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode::SkipSelfUpdate, client),
              QStringList{QStringLiteral("--skip-selfupdate")});
    EXPECT_EQ(TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode::ShowUserInterface, client),
              QStringList{QStringLiteral("--show-ui")});
    // Only Patch mode appends the client path, as a separate argument.
    EXPECT_EQ(TQuelmFileSystemHelper::getLauncherArguments(ELauncherStartMode::Patch, client),
              (QStringList{QStringLiteral("--patch"), client}));
    // A value outside the named modes gives no arguments.
    EXPECT_EQ(TQuelmFileSystemHelper::getLauncherArguments(static_cast<ELauncherStartMode>(9), client),
              QStringList());
}

class LauncherTest : public ::testing::Test
{
protected:
    // Writes a shell script into Folder under the temporary root. Executable decides the owner
    // execute bit, which the lookup tests use to tell a runnable launcher from a plain file.
    QString writeLauncher(const QString& Folder, const QString& Name, bool Executable)
    {
        QDir().mkpath(m_Root.filePath(Folder));
        const QString launcherPath = QDir(m_Root.filePath(Folder)).filePath(Name);
        QFile file(launcherPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Records its arguments and working folder, one per line, then renames the record into
        // place so the test never reads half of it.
        file.write(
            QStringLiteral(
                "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '%1.part'\nmv '%1.part' '%1'\n")
                .arg(m_Root.filePath(QStringLiteral("record")))
                .toUtf8());
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (Executable)
        {
            permissions |= QFile::ExeOwner;
        }
        file.setPermissions(permissions);
        return launcherPath;
    }

    QTemporaryDir m_Root;
};

TEST_F(LauncherTest, LauncherIsLookedUpOnlyInTheBaseFolder)
{
    const QDir base(m_Root.filePath(QStringLiteral("game")));
    QDir().mkpath(base.path());
    writeLauncher(QString(), QStringLiteral("Quelm.exe"), true);
    // A launcher one level above the base folder is not found.
    EXPECT_FALSE(TQuelmFileSystemHelper::locateLauncherDirectory(base, QStringLiteral("Quelm.exe")));

    writeLauncher(QStringLiteral("game"), QStringLiteral("Quelm.exe"), false);
    // A launcher without the execute bit is not accepted.
    EXPECT_FALSE(TQuelmFileSystemHelper::locateLauncherDirectory(base, QStringLiteral("Quelm.exe")));

    QDir().mkpath(base.filePath(QStringLiteral("folder-launcher")));
    // A folder bearing the launcher's name is refused, and a name reaching out with '..' finds
    // nothing.
    EXPECT_FALSE(TQuelmFileSystemHelper::locateLauncherDirectory(base, QStringLiteral("folder-launcher")));
    EXPECT_FALSE(TQuelmFileSystemHelper::locateLauncherDirectory(base, QStringLiteral("../Quelm.exe")));

    writeLauncher(QStringLiteral("game"), QStringLiteral("Quelm.exe"), true);
    const std::optional<QDir> found =
        TQuelmFileSystemHelper::locateLauncherDirectory(base, QStringLiteral("Quelm.exe"));
    ASSERT_TRUE(found);
    // Once the script is executable, the base folder itself is returned.
    EXPECT_EQ(found->absolutePath(), base.absolutePath());
}

TEST_F(LauncherTest, MissingLauncherIsReportedAndNothingStarts)
{
    QString error;
    EXPECT_FALSE(TQuelmFileSystemHelper::startLauncherProcess(
        {QStringLiteral("--show-ui")}, QDir(m_Root.path()), QStringLiteral("Quelm.exe"), &error));
    // The error names the missing launcher, and the absent record shows nothing ran.
    EXPECT_TRUE(error.contains(QStringLiteral("Quelm.exe"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_Root.filePath(QStringLiteral("record"))));
}

TEST_F(LauncherTest, LauncherStartsDetachedInItsFolderWithTheArguments)
{
    writeLauncher(QStringLiteral("game"), QStringLiteral("launcher"), true);
    const QDir base(m_Root.filePath(QStringLiteral("game")));
    const QStringList arguments = TQuelmFileSystemHelper::getLauncherArguments(
        ELauncherStartMode::Patch, QStringLiteral("/opt/game/client with space"));
    QString error;
    ASSERT_TRUE(
        TQuelmFileSystemHelper::startLauncherProcess(arguments, base, QStringLiteral("launcher"), &error))
        << error.toStdString();
    const QString record = m_Root.filePath(QStringLiteral("record"));
    // The launcher runs detached, so the test polls for up to 10000 ms for the record the script
    // renames into place.
    ASSERT_TRUE(quelm::test::waitUntil([&record]() { return QFileInfo::exists(record); }, 10000));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line is the script's working folder, which must be the base folder; each argument
    // follows on its own line.
    EXPECT_EQ(lines, (QStringList{base.canonicalPath(), QStringLiteral("--patch"),
                                  QStringLiteral("/opt/game/client with space")}));
}

TEST_F(LauncherTest, ForcePatchMarkerIsAnEmptyFile)
{
    const QString marker = m_Root.filePath(QStringLiteral("FORCE_PATCH"));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stale");
    file.close();
    TQuelmFileSystemHelper::createForcePatchMarker(QDir(m_Root.path()));
    // An existing marker with content is truncated to zero bytes.
    EXPECT_EQ(QFileInfo(marker).size(), 0);
}

TEST(ResourcesBinaryFiles, MissingAndBrokenFilesAreErrors)
{
    QTemporaryDir directory;
    try
    {
        // The file looked for is '<name>_resources.rcc' in the given folder.
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")}, QDir(directory.path()));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Could not register resource 'graphics'. File '%1' not found")
                      .arg(QDir(directory.path()).filePath(QStringLiteral("graphics_resources.rcc"))));
    }
    QFile broken(QDir(directory.path()).filePath(QStringLiteral("broken_resources.rcc")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a resource file");
    broken.close();
    try
    {
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("broken")}, QDir(directory.path()));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        // A file that exists but is not a resource file fails with a message ending in this
        // phrase.
        EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(QStringLiteral("Error while registering")))
            << error.what();
    }
}

TEST(ResourcesBinaryFiles, RegisteredFileIsReadableUnderTheRoot)
{
    const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc");
    // Skips when Qt's rcc tool is not among the Qt binaries.
    if (!QFileInfo(rcc).isExecutable())
    {
        GTEST_SKIP() << "rcc not found";
    }
    QTemporaryDir directory;
    const QDir folder(directory.path());
    QFile content(folder.filePath(QStringLiteral("hello.txt")));
    ASSERT_TRUE(content.open(QIODevice::WriteOnly));
    content.write("hello resource");
    content.close();
    QFile collection(folder.filePath(QStringLiteral("test.qrc")));
    ASSERT_TRUE(collection.open(QIODevice::WriteOnly));
    collection.write(
        "<RCC><qresource prefix=\"/quelm-resource-test\"><file>hello.txt</file></qresource></RCC>");
    collection.close();
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Compiles test.qrc into a binary resource file with the _resources.rcc suffix the loader
    // expects for 'sample'.
    process.start(rcc, {QStringLiteral("-binary"), QStringLiteral("test.qrc"), QStringLiteral("-o"),
                        QStringLiteral("sample_resources.rcc")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    quelm::shared::registerResourcesBinaryFiles({QStringLiteral("sample")}, folder);
    // The qrc prefix sets the path under which the registered file appears.
    QFile registered(QStringLiteral(":/quelm-resource-test/hello.txt"));
    ASSERT_TRUE(registered.open(QIODevice::ReadOnly));
    EXPECT_EQ(registered.readAll(), QByteArray("hello resource"));
}

} // namespace
