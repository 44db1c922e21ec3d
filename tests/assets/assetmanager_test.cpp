#include "appearances/appearancesmanager.h"
#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "assets/assetfilesystemhelper.h"
#include "assets/assethandler.h"
#include "assets/assetmanager.h"
#include "assets/contentcatalog.h"
#include "shared/filesystemhelper.h"
#include "shared/readonlymemoryblob.h"
#include "sprites/spritesheetmanager.h"
#include "support/testhelpers.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using quelm::assets::EAssetType;
using quelm::assets::TAsset;
using quelm::assets::TAssetManager;
namespace generated = quelm::assetgenerator;

// An asset folder "assets" in a temporary base folder, loaded the way the game client wires it.
class AssetLoading : public ::testing::Test
{
protected:
    // The temporary base must exist before any path is built under it; m_AssetFolder is only a
    // path at this point, and writeFile creates the folder with mkpath when it is needed.
    void SetUp() override
    {
        ASSERT_TRUE(m_BaseDirectory.isValid());
        m_AssetFolder = QDir(m_BaseDirectory.path()).filePath(QStringLiteral("assets"));
    }

    // Tests that spoil one file call this first and then remove or overwrite that single file.
    void generate() { generated::TAssetGenerator().writeTo(m_AssetFolder); }

    // Truncate lets this replace a file the generator already wrote; an ASSERT failure here
    // returns only from this helper, not from the calling test.
    void writeFile(const QString& Name, const QByteArray& Bytes)
    {
        QDir().mkpath(m_AssetFolder);
        QFile File(QDir(m_AssetFolder).filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Bytes);
    }

    // The file-system helper resolves "assets" under the base directory. Qt calls slots of one
    // signal in connection order, so the handler gets each blob before the recording lambda logs
    // its "data" event.
    void makeManager()
    {
        auto pFileSystemHelper = std::make_shared<quelm::assets::TAssetFileSystemHelper>(
            QDir(m_BaseDirectory.path()), QStringLiteral("assets"),
            std::make_shared<::shared::TFileSystemHelper>());
        m_pManager = std::make_shared<TAssetManager>(pFileSystemHelper);
        m_pSpritesheetManager = std::make_shared<quelm::sprites::TSpritesheetManager>();
        m_pAppearancesManager = std::make_shared<quelm::appearances::TAppearancesManager>();
        m_pHandler =
            std::make_shared<quelm::assets::TAssetHandler>(m_pSpritesheetManager, m_pAppearancesManager);
        // Sheet metadata goes to the handler on its own signal; the AssetHandler test below shows
        // that appearance data arriving without it is refused.
        QObject::connect(m_pManager.get(), &TAssetManager::spritesheetMetadataComplete, m_pHandler.get(),
                         &quelm::assets::TAssetHandler::handleSpritesheetMetadata);
        QObject::connect(m_pManager.get(), &TAssetManager::assetDataAccessible, m_pHandler.get(),
                         &quelm::assets::TAssetHandler::handleAssetData);
        QObject::connect(m_pManager.get(), &TAssetManager::error,
                         [this](const QString& Reason) { m_Errors.push_back(Reason); });
        // Progress is kept as exact (read, in catalog) pairs so a test can compare the whole
        // sequence, not only the last value.
        QObject::connect(m_pManager.get(), &TAssetManager::normalizedProgress,
                         [this](quelm::assets::NormalizedProgress Progress)
                         { m_Progress.emplace_back(Progress.m_AssetsRead, Progress.m_AssetsInCatalog); });
        QObject::connect(m_pManager.get(), &TAssetManager::assetDataAccessible,
                         [this](const TAsset& Asset, const std::shared_ptr<::shared::TReadOnlyMemoryBlob>&)
                         { m_Events.push_back(QStringLiteral("data ") + Asset.m_File); });
        QObject::connect(m_pManager.get(), &TAssetManager::assetsComplete,
                         [this] { m_Events.push_back(QStringLiteral("complete")); });
    }

    // Runs the event loop until the queue is empty (or complete); the queue is driven by a timer.
    void runQueue()
    {
        // Expected is the catalog's entry count at the moment runQueue begins.
        const auto Expected = m_pManager->contentCatalog()->assets().size();
        // Waits at most 5000 ms for either the Complete state or the first reported error.
        quelm::test::waitUntil(
            [&] { return m_pManager->state() == TAssetManager::EState::Complete || !m_Errors.empty(); },
            5000);
        // Failures do not stop the queue: let it drain so that later assets are seen too.
        quelm::test::waitUntil([&] { return std::size_t(m_Events.size()) >= Expected; }, 300);
    }

    // Owned by the fixture so the folder and its files live until the test ends.
    QTemporaryDir m_BaseDirectory;
    QString m_AssetFolder;
    std::shared_ptr<TAssetManager> m_pManager;
    std::shared_ptr<quelm::sprites::TSpritesheetManager> m_pSpritesheetManager;
    std::shared_ptr<quelm::appearances::TAppearancesManager> m_pAppearancesManager;
    std::shared_ptr<quelm::assets::TAssetHandler> m_pHandler;
    std::vector<QString> m_Errors;
    // Each pair is (m_AssetsRead, m_AssetsInCatalog) from one normalizedProgress signal.
    std::vector<std::pair<int, int>> m_Progress;
    std::vector<QString> m_Events;
};

// Worked example: with 3 generated sheets, N = 4 (the sheets plus the appearances file), so
// progress must be (0,1), (0,4), (1,4), (2,4), (3,4), (4,4), and there must be 5 events.
TEST_F(AssetLoading, GeneratedFolderLoadsToTheCompleteState)
{
    generate();
    makeManager();
    m_pManager->start();
    runQueue();

    // The streamed message is built only when the assertion fails, so front() is read only while
    // at least one error exists.
    ASSERT_TRUE(m_Errors.empty()) << m_Errors.front().toStdString();
    EXPECT_EQ(m_pManager->state(), TAssetManager::EState::Complete);
    const generated::TAssetGenerator Generator;
    const auto Catalog = m_pManager->contentCatalog();
    ASSERT_TRUE(Catalog->isValid());
    EXPECT_EQ(Catalog->appearancesVersion(), generated::AppearancesVersion);
    // N counts every generated sheet plus the single appearances file.
    const int N = int(Generator.spritesheets().size()) + 1;
    ASSERT_EQ(int(Catalog->assets().size()), N);

    // (0, 1) while the catalog is read, (0, N) right after it, then one step per file.
    std::vector<std::pair<int, int>> ExpectedProgress = {{0, 1}, {0, N}};
    for (int Read = 1; Read <= N; ++Read)
    {
        ExpectedProgress.emplace_back(Read, N);
    }
    EXPECT_EQ(m_Progress, ExpectedProgress);

    // Completion comes after the last file has been handed on, once.
    ASSERT_EQ(int(m_Events.size()), N + 1);
    EXPECT_EQ(m_Events.back(), QStringLiteral("complete"));
    // Index N - 1 is the last data event before "complete", so the appearances file must be
    // delivered after every sheet.
    EXPECT_EQ(m_Events[std::size_t(N - 1)],
              QStringLiteral("data ") + QString::fromLatin1(generated::AppearancesFileName));

    // Every sheet went to the sheet manager and unpacks to a PNG image; the appearances are loaded.
    EXPECT_EQ(m_pSpritesheetManager->numberOfCompressedSpritesheets(), int(Generator.spritesheets().size()));
    for (const auto& Sheet : Generator.spritesheets())
    {
        // The blob is looked up by the sheet's file name; a null pointer means the handler never
        // stored that sheet.
        const auto pBlob = m_pSpritesheetManager->compressedSpritesheet(Sheet.m_File);
        ASSERT_TRUE(pBlob) << Sheet.m_File.toStdString();
        const QImage Image = QImage::fromData(pBlob->data());
        // Each generated sheet must decode to a 384 by 384 image.
        EXPECT_EQ(Image.size(), QSize(384, 384)) << Sheet.m_File.toStdString();
        // Looking up the first sprite ID of a sheet must give back the metadata entry with that
        // sheet's name, last sprite ID and layout.
        const auto Metadata =
            Catalog->spritesheetsMetadataManager()->spritesheetOfSprite(Sheet.m_FirstSpriteID);
        EXPECT_EQ(Metadata.m_Name, Sheet.m_File);
        EXPECT_EQ(Metadata.m_LastSpriteID, Sheet.m_LastSpriteID);
        EXPECT_EQ(Metadata.m_Layout, Sheet.m_Layout);
    }
    // The lookup succeeds only when appearance data was loaded; the truncated-data test shows it
    // throws std::invalid_argument otherwise.
    EXPECT_NO_THROW(m_pAppearancesManager->appearanceType(quelm::appearances::EAppearanceCategory::Objects,
                                                          generated::object::Ground));
}

// The catalog lists only a client and an updater file. Both are read and announced, but nothing
// reaches the sheet manager, and the unframed .lzma content causes no error.
TEST_F(AssetLoading, ClientAndUpdaterFilesAreReadAndIgnored)
{
    writeFile(
        QStringLiteral("catalog-content.json"),
        R"([{"type": "client", "file": "client.bin"}, {"type": "updater", "file": "updater.bin.lzma"}])");
    writeFile(QStringLiteral("client.bin"), QByteArray("client"));
    writeFile(QStringLiteral("updater.bin.lzma"), QByteArray("not framed"));
    makeManager();
    m_pManager->start();
    runQueue();
    EXPECT_TRUE(m_Errors.empty());
    EXPECT_EQ(m_pManager->state(), TAssetManager::EState::Complete);
    EXPECT_EQ(m_pSpritesheetManager->numberOfCompressedSpritesheets(), 0);
    EXPECT_EQ(m_Events, (std::vector<QString>{"data client.bin", "data updater.bin.lzma", "complete"}));
}

// A second start() on a manager that is already loading throws std::runtime_error.
TEST_F(AssetLoading, StartingTwiceThrows)
{
    generate();
    makeManager();
    m_pManager->start();
    EXPECT_THROW(m_pManager->start(), std::runtime_error);
}

// One broken-catalog case: m_Name becomes the test name suffix, and m_pReasonPart must appear in
// the reported error.
struct TBadCatalog
{
    const char* m_Name;
    const char* m_pContent; // nullptr: no catalog file at all
    const char* m_pReasonPart;
};

class BadCatalog : public AssetLoading, public ::testing::WithParamInterface<TBadCatalog>
{
};

TEST_P(BadCatalog, IsReportedAndNothingIsLoaded)
{
    const TBadCatalog& Case = GetParam();
    QDir().mkpath(m_AssetFolder);
    // "<oversize>" is a marker, not catalog text. It writes a valid JSON array padded with
    // MaximumCatalogSize spaces, so the file exceeds the limit by its brackets and its single
    // entry.
    if (Case.m_pContent != nullptr && QByteArray(Case.m_pContent) == "<oversize>")
    {
        // Valid JSON, but more than any catalog.
        writeFile(QStringLiteral("catalog-content.json"),
                  "[{\"type\": \"client\", \"file\": \"a.dat\"}" +
                      QByteArray(TAssetManager::MaximumCatalogSize, ' ') + "]");
    }
    else if (Case.m_pContent != nullptr)
    {
        writeFile(QStringLiteral("catalog-content.json"), QByteArray(Case.m_pContent));
    }
    // a.dat exists in every case, so the reported failure can come only from the catalog.
    writeFile(QStringLiteral("a.dat"), QByteArray("x"));
    makeManager();
    // Connected after makeManager; it stays false because a rejected catalog must not release any
    // sheet metadata.
    bool MetadataSent = false;
    QObject::connect(m_pManager.get(), &TAssetManager::spritesheetMetadataComplete,
                     [&] { MetadataSent = true; });

    m_pManager->start();
    // The condition is never true, so this always waits the full 20 ms and lets queued reads run.
    quelm::test::waitUntil([] { return false; }, 20);

    // Exactly one error, with the decode prefix naming the catalog file and the case's reason part
    // inside it.
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_TRUE(
        m_Errors.front().startsWith(QStringLiteral("Failed to decode data from 'catalog-content.json': ")))
        << m_Errors.front().toStdString();
    EXPECT_TRUE(m_Errors.front().contains(QString::fromLatin1(Case.m_pReasonPart)))
        << m_Errors.front().toStdString();
    // A failed catalog leaves the manager in ReadingCatalog; it neither moves on nor completes.
    EXPECT_EQ(m_pManager->state(), TAssetManager::EState::ReadingCatalog);
    EXPECT_FALSE(MetadataSent);
    EXPECT_TRUE(m_Events.empty());
}

// File names must be single plain names: absolute paths, "..", leading dots, subfolders with
// either slash, empty names and repeated names are all refused. Type names are lower case and from
// a known set. One bad entry rejects the whole catalog.
INSTANTIATE_TEST_SUITE_P(
    Catalogs, BadCatalog,
    ::testing::Values(
        TBadCatalog{"Missing", nullptr, "I/O error on file"},
        TBadCatalog{"Oversize", "<oversize>", "Catalog data too large."},
        TBadCatalog{"NotJson", "[{\"type\": ", ""},
        TBadCatalog{"NotAnArray", "{\"type\": \"client\", \"file\": \"a.dat\"}", "Invalid catalog data."},
        TBadCatalog{"EmptyArray", "[]", "Invalid catalog data."},
        TBadCatalog{"FirstElementNotAnObject", "[1, {\"type\": \"client\", \"file\": \"a.dat\"}]",
                    "Invalid catalog data."},
        TBadCatalog{"CapitalisedType", "[{\"type\": \"Sprite\", \"file\": \"a.dat\"}]",
                    "Invalid catalog data."},
        TBadCatalog{"UnknownType", "[{\"type\": \"music\", \"file\": \"a.dat\"}]", "Invalid catalog data."},
        TBadCatalog{"FileNotAString", "[{\"type\": \"client\", \"file\": 7}]", "Invalid catalog data."},
        TBadCatalog{"AbsolutePath", "[{\"type\": \"client\", \"file\": \"/etc/passwd\"}]",
                    "Invalid catalog data."},
        TBadCatalog{"ParentFolder", "[{\"type\": \"client\", \"file\": \"..\"}]", "Invalid catalog data."},
        TBadCatalog{"DotsInName", "[{\"type\": \"client\", \"file\": \"..a.dat\"}]", "Invalid catalog data."},
        TBadCatalog{"SubFolder", "[{\"type\": \"client\", \"file\": \"sub/a.dat\"}]",
                    "Invalid catalog data."},
        TBadCatalog{"Backslash", "[{\"type\": \"client\", \"file\": \"sub\\\\a.dat\"}]",
                    "Invalid catalog data."},
        TBadCatalog{"EmptyName", "[{\"type\": \"client\", \"file\": \"\"}]", "Invalid catalog data."},
        TBadCatalog{
            "FileNamedTwice",
            "[{\"type\": \"client\", \"file\": \"a.dat\"}, {\"type\": \"updater\", \"file\": \"a.dat\"}]",
            "Invalid catalog data."},
        TBadCatalog{"SheetNamedTwice",
                    "[{\"type\": \"sprite\", \"file\": \"a.dat\", \"spritetype\": 0, \"firstspriteid\": 1, "
                    "\"lastspriteid\": 144}, {\"type\": \"sprite\", \"file\": \"a.dat\", \"spritetype\": 0, "
                    "\"firstspriteid\": 145, \"lastspriteid\": 288}]",
                    "Invalid catalog data."},
        TBadCatalog{"OneBadEntryAmongGood",
                    "[{\"type\": \"client\", \"file\": \"a.dat\"}, {\"type\": \"client\"}]",
                    "Invalid catalog data."}),
    [](const ::testing::TestParamInfo<TBadCatalog>& Info) { return std::string(Info.param.m_Name); });

// b lacks lastspriteid, c has spritetype 9 and d has its last ID below its first, so only a yields
// metadata. All six entries still count as assets, the unknown key on f is ignored, and version
// 12.5 is not whole, so appearancesVersion stays 0.
TEST(ContentCatalog, ReadsSheetMetadataAndVersionOnlyFromWholeNumbers)
{
    quelm::assets::TContentCatalog Catalog;
    const QByteArray Json = R"([
        {"type": "sprite", "file": "a", "spritetype": 0, "firstspriteid": 1, "lastspriteid": 144},
        {"type": "sprite", "file": "b", "spritetype": 1, "firstspriteid": 145},
        {"type": "sprite", "file": "c", "spritetype": 9, "firstspriteid": 300, "lastspriteid": 310},
        {"type": "sprite", "file": "d", "spritetype": 0, "firstspriteid": 500, "lastspriteid": 400},
        {"type": "appearances", "file": "e", "version": 12.5},
        {"type": "client", "file": "f", "unknown": true}
    ])";
    ASSERT_TRUE(Catalog.fromJsonDocument(QJsonDocument::fromJson(Json)));
    ASSERT_EQ(Catalog.assets().size(), 6u);
    EXPECT_EQ(Catalog.assets()[4].m_Type, EAssetType::Appearances);
    EXPECT_EQ(Catalog.assets()[5].m_Type, EAssetType::Client);
    EXPECT_EQ(Catalog.appearancesVersion(), 0);
    // Only the complete, possible sheet entry gives metadata; the others stay valid without it.
    const auto Names = Catalog.spritesheetsMetadataManager()->spritesheetNames();
    ASSERT_EQ(Names.size(), 1u);
    EXPECT_EQ(Names.front(), QStringLiteral("a"));
}

// Writes the generated folder, then lets a test spoil one asset file.
class DamagedAsset : public AssetLoading
{
protected:
    // runQueue still drains the queue after the error, so the checks see every later asset. There
    // must be exactly one "Failed to access '" error containing ReasonPart, no Complete state and
    // no "complete" event.
    void expectNeverCompletes(const QString& ReasonPart)
    {
        makeManager();
        m_pManager->start();
        runQueue();
        ASSERT_EQ(m_Errors.size(), 1u);
        EXPECT_TRUE(m_Errors.front().startsWith(QStringLiteral("Failed to access '")))
            << m_Errors.front().toStdString();
        EXPECT_TRUE(m_Errors.front().contains(ReasonPart)) << m_Errors.front().toStdString();
        EXPECT_NE(m_pManager->state(), TAssetManager::EState::Complete);
        EXPECT_EQ(std::count(m_Events.begin(), m_Events.end(), QStringLiteral("complete")), 0);
    }
};

// Removing the first sheet must name that file in the error while every other sheet and the
// appearances still load, so the sheet count is one less than generated.
TEST_F(DamagedAsset, MissingSheetIsReportedAndTheOthersStillLoad)
{
    generate();
    const generated::TAssetGenerator Generator;
    const QString Missing = Generator.spritesheets().front().m_File;
    ASSERT_TRUE(QFile::remove(QDir(m_AssetFolder).filePath(Missing)));
    expectNeverCompletes(Missing);
    EXPECT_EQ(m_pSpritesheetManager->numberOfCompressedSpritesheets(),
              int(Generator.spritesheets().size()) - 1);
    EXPECT_NO_THROW(m_pAppearancesManager->appearanceType(quelm::appearances::EAppearanceCategory::Objects,
                                                          generated::object::Ground));
}

// Half of the serialized appearances cannot be parsed, so nothing is installed and the later
// lookup throws std::invalid_argument.
TEST_F(DamagedAsset, AppearanceDataThatDoesNotParseFailsTheLoad)
{
    generate();
    QByteArray Data = generated::TAssetGenerator().appearanceData();
    Data.truncate(Data.size() / 2);
    writeFile(QString::fromLatin1(generated::AppearancesFileName), Data);
    expectNeverCompletes(QStringLiteral("could not be parsed"));
    EXPECT_THROW(m_pAppearancesManager->appearanceType(quelm::appearances::EAppearanceCategory::Objects,
                                                       generated::object::Ground),
                 std::invalid_argument);
}

// Object 1 is cumulative in the generated data (asserted below); setting liquidpool as well makes
// it both, which the loader rejects.
TEST_F(DamagedAsset, ObjectBothCumulativeAndLiquidFailsTheLoad)
{
    generate();
    generated::TAssetGenerator Generator;
    quelm::protobuf::appearances::Appearances Data = Generator.appearances();
    Data.mutable_object(1)->mutable_flags()->set_liquidpool(true);
    ASSERT_TRUE(Data.object(1).flags().cumulative());
    writeFile(QString::fromLatin1(generated::AppearancesFileName),
              QByteArray::fromStdString(Data.SerializeAsString()));
    expectNeverCompletes(QStringLiteral("can't be at the same time a liquid"));
}

TEST_F(DamagedAsset, MissingPlaceholderEffectFailsTheLoad)
{
    generate();
    generated::TAssetGenerator Generator;
    quelm::protobuf::appearances::Appearances Data = Generator.appearances();
    // Renumbers every effect carrying the placeholder ID to 14, so the loader no longer finds the
    // effect it requires and reports the missing ID.
    for (auto& Effect : *Data.mutable_effect())
    {
        if (Effect.id() == generated::effect::Placeholder)
        {
            Effect.set_id(14);
        }
    }
    writeFile(QString::fromLatin1(generated::AppearancesFileName),
              QByteArray::fromStdString(Data.SerializeAsString()));
    expectNeverCompletes(QStringLiteral("The TAppearanceType::ID 13 does not exist in EFFECTS!"));
}

// The stop flag is set right after start(); within 50 ms at most one data event may arrive, and
// neither completion nor an error is allowed.
TEST_F(AssetLoading, StopFlagKeepsTheRestOfTheQueue)
{
    generate();
    makeManager();
    m_pManager->start();
    // The timer of the first file is already running; it may still read that one file.
    m_pManager->setStopFlag(true);
    quelm::test::waitUntil([] { return false; }, 50);
    EXPECT_LE(m_Events.size(), 1u);
    EXPECT_NE(m_pManager->state(), TAssetManager::EState::Complete);
    EXPECT_TRUE(m_Errors.empty());
}

// Appearance data given to a handler that never received sheet metadata must throw
// std::runtime_error with exactly this message.
TEST(AssetHandler, AppearanceDataBeforeSheetMetadataIsRefused)
{
    auto pAppearances = std::make_shared<quelm::appearances::TAppearancesManager>();
    quelm::assets::TAssetHandler Handler(std::make_shared<quelm::sprites::TSpritesheetManager>(),
                                         pAppearances);
    const auto pBlob =
        std::make_shared<::shared::TReadOnlyMemoryBlob>(generated::TAssetGenerator().appearanceData());
    try
    {
        Handler.handleAssetData(TAsset(EAssetType::Appearances, QStringLiteral("a.dat"), true), pBlob);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& Error)
    {
        EXPECT_STREQ(Error.what(), "m_pSpritesheetsMetadataManager == nullptr");
    }
}

// readFile must throw for a parent-folder name, an absolute path, a subfolder and an empty name.
// assetDirectory must be the base path, a separator and "assets".
TEST(AssetFileSystemHelper, RefusesNamesOutsideTheAssetFolder)
{
    QTemporaryDir Base;
    quelm::assets::TAssetFileSystemHelper Helper(QDir(Base.path()), QStringLiteral("assets"),
                                                 std::make_shared<::shared::TFileSystemHelper>());
    for (const char* Name : {"../outside", "/etc/hostname", "sub/file", ""})
    {
        EXPECT_THROW(Helper.readFile(TAsset(EAssetType::Client, QString::fromLatin1(Name), true)),
                     std::runtime_error)
            << Name;
    }
    EXPECT_EQ(Helper.assetDirectory().path(),
              QDir(Base.path()).path() + QDir::separator() + QStringLiteral("assets"));
}

} // namespace
