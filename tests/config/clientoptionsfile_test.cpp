/*
 * Tests how TClientOptions loads, keeps aside, rewrites and saves its options file on a temporary
 * base folder. TTestFolderHelper keeps the real folder layout under a QTemporaryDir but lets a
 * test supply the tutorial document, make every save throw, and count the save calls. Each
 * makeOptions call builds a new TClientOptions on the same helper, and the tests check
 * loadingFailed right after construction, so a later object reads what an earlier one wrote. The
 * cases cover a missing file, round trips, the start-up rewrite, broken and unreadable files,
 * failed saves, read-only mode and the switch to tutorial options and back.
 */
#include "config/clientoptions.h"
#include "config/clientoptionsmodeswitcher.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionswitchclientoptions.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include "support/logcollector.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quelm::config
{
namespace
{

// The real folder layout on a temporary base folder; the tutorial's options and write failures
// are supplied by the test.
class TTestFolderHelper : public quelm::shared::TQuelmFileSystemHelper
{
public:
    // Base is the QTemporaryDir path; the options file of this layout lies at
    // conf/clientoptions.json under it, the path optionsPath builds.
    explicit TTestFolderHelper(const QString& Base)
        : TQuelmFileSystemHelper(QDir(Base), std::make_shared<::shared::TFileSystemHelper>())
    {
    }

    // Hands the mode switcher whatever the test stored; a null document unless tutorialDocument
    // was set.
    QJsonDocument loadTutorialClientOptionsDocument() override { return tutorialDocument; }

    void saveClientOptionsDocument(const QJsonDocument& Document) override
    {
        // Counted before the failure check, so a save that throws still counts; the tests read
        // saveCount to tell whether a save was tried at all.
        ++saveCount;
        if (failWrites)
        {
            // The tests look for this reason text in the log, in lastSaveErrorMessage and in the
            // failure signal's argument.
            throw std::runtime_error("disk full");
        }
        // Without a forced failure the real helper writes the file under the base folder.
        TQuelmFileSystemHelper::saveClientOptionsDocument(Document);
    }

    QJsonDocument tutorialDocument;
    bool failWrites = false;
    int saveCount = 0;
};

class ClientOptionsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the temporary folder every path below would point nowhere; the fatal assertion
        // ends the test here.
        ASSERT_TRUE(m_Base.isValid());
        m_pHelper = std::make_shared<TTestFolderHelper>(m_Base.path());
    }

    QString optionsPath() const { return m_Base.path() + "/conf/clientoptions.json"; }

    void writeOptionsFile(const QByteArray& Content)
    {
        // mkpath also succeeds when conf already exists, so one test may call this several times.
        ASSERT_TRUE(QDir(m_Base.path()).mkpath("conf"));
        QFile file(optionsPath());
        // WriteOnly truncates an existing file, so each call replaces the whole content; the QFile
        // closes at scope end, before any makeOptions reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Content);
    }

    QByteArray readFile(const QString& Path) const
    {
        QFile file(Path);
        // A missing file, a directory or a file without read permission all give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<TClientOptions> makeOptions()
    {
        // Each object loads from the helper's folder when it is constructed; the tests below check
        // loadingFailed right after this call.
        return std::make_shared<TClientOptions>(nullptr, m_pHelper);
    }

    QTemporaryDir m_Base;
    std::shared_ptr<TTestFolderHelper> m_pHelper;
};

TEST_F(ClientOptionsFileTest, MissingFileKeepsDefaultsAndIsNoFailure)
{
    const auto options = makeOptions();
    // No file exists yet, and that alone is no load failure.
    EXPECT_FALSE(options->loadingFailed());
    EXPECT_TRUE(options->hotkeyOptions().autoSwitchHotkeyPreset());
    EXPECT_EQ(options->graphicsOptions(), TGraphicsOptions());
    options->saveToJsonFile();
    // The save creates the conf folder and the file.
    EXPECT_TRUE(QFile::exists(optionsPath()));
}

TEST_F(ClientOptionsFileTest, SavedOptionsLoadBackEqual)
{
    const auto options = makeOptions();
    TChatOptions chat;
    chat.openChannels = {3, 4};
    options->setChatOptions(chat);
    options->setUseProtectedNetworkRoute(false);
    TGameWindowOptions window = options->gameWindowOptions();
    window.clientWindowGeometry = QRect(5, 6, 800, 600);
    options->setGameWindowOptions(window);
    options->saveToJsonFile();
    // A successful save moves the last-written window options to what was saved.
    EXPECT_EQ(options->lastWrittenGameWindowOptions(), window);

    const auto reloaded = makeOptions();
    EXPECT_FALSE(reloaded->loadingFailed());
    // Comparing toJson covers every group, not only the ones the test changed.
    EXPECT_EQ(reloaded->toJson(), options->toJson());
}

// The rewrite at every start leaves a file that is already current alone; other saves always write.
TEST_F(ClientOptionsFileTest, TheStartsRewriteWritesOnlyAFileThatIsNotCurrent)
{
    const auto first = makeOptions();
    // With no file there is nothing current, so the rewrite writes once.
    first->saveToJsonFileUnlessCurrent();
    EXPECT_EQ(m_pHelper->saveCount, 1);
    const QByteArray written = readFile(optionsPath());

    const auto second = makeOptions();
    second->saveToJsonFileUnlessCurrent();
    // The file the first object wrote is already in the writer's layout, so no second write; what
    // was read also counts as last written.
    EXPECT_EQ(m_pHelper->saveCount, 1);
    EXPECT_EQ(second->lastWrittenGameWindowOptions(), second->gameWindowOptions());
    second->saveToJsonFile();
    // An explicit save writes even though nothing changed.
    EXPECT_EQ(m_pHelper->saveCount, 2);

    // The same options in another layout, as an older client or an editor left them.
    writeOptionsFile(QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact));
    const auto third = makeOptions();
    third->saveToJsonFileUnlessCurrent();
    EXPECT_EQ(m_pHelper->saveCount, 3);
    // The compact file holds the same options in other bytes; it counts as not current and is
    // written back in the writer's own layout, byte for byte equal to the first file.
    EXPECT_EQ(readFile(optionsPath()), written);

    // A save that cannot be written is reported at start as before.
    writeOptionsFile(QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact));
    m_pHelper->failWrites = true;
    const auto fourth = makeOptions();
    fourth->saveToJsonFileUnlessCurrent();
    // The failed write is still counted as the fourth save attempt, and its error message is kept.
    EXPECT_EQ(m_pHelper->saveCount, 4);
    EXPECT_FALSE(fourth->lastSaveErrorMessage().isEmpty());
}

// name becomes the test's name suffix; content is written as the options file before loading.
struct TBrokenFileCase
{
    const char* name;
    QByteArray content;
};

class ClientOptionsBrokenFile : public ClientOptionsFileTest,
                                public ::testing::WithParamInterface<TBrokenFileCase>
{
};

TEST_P(ClientOptionsBrokenFile, IsKeptAsideBeforeDefaultsAreWritten)
{
    writeOptionsFile(GetParam().content);
    const auto options = makeOptions();
    EXPECT_TRUE(options->loadingFailed());
    const QString backup = options->brokenFileBackupPath();
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_TRUE(options->loadErrorMessage().contains(QDir::toNativeSeparators(backup)));
    // The backup is an exact copy of the broken bytes, taken during loading, before anything is
    // saved.
    EXPECT_EQ(readFile(backup), GetParam().content);

    // Saving the defaults replaces the broken file but leaves its backup as it was.
    options->saveToJsonFile();
    EXPECT_EQ(readFile(backup), GetParam().content);
    EXPECT_NE(readFile(optionsPath()), GetParam().content);

    // Seeing the same broken file again makes no second copy; a different one gets its own.
    writeOptionsFile(GetParam().content);
    // The same broken bytes again reuse the first backup's path instead of making a second copy.
    EXPECT_EQ(makeOptions()->brokenFileBackupPath(), backup);
    // One trailing space makes the content differ, so it gets a new backup while the first keeps
    // its bytes.
    writeOptionsFile(GetParam().content + " ");
    const QString secondBackup = makeOptions()->brokenFileBackupPath();
    EXPECT_NE(secondBackup, backup);
    EXPECT_EQ(readFile(backup), GetParam().content);
}

// The three files are cut-off JSON, a top-level array instead of an object, and a hotkey chat text
// of 256 characters that the reader rejects as too long.
INSTANTIATE_TEST_SUITE_P(
    Table, ClientOptionsBrokenFile,
    ::testing::Values(TBrokenFileCase{"NotJson", "{\"graphicsOptions\": {"},
                      TBrokenFileCase{"NoObject", "[1, 2, 3]"},
                      TBrokenFileCase{
                          "HotkeyTextTooLong",
                          "{\"clientOptionsVersion\": 5, \"playerOptions\": {\"combatMode\": 3},"
                          " \"hotkeyOptions\": {\"hotkeySets\": {\"A\": {\"chatOff\": [{\"keysequence\":"
                          " \"F1\", \"actionsetting\": {\"chatText\": \"" +
                              QByteArray(256, 'x') + "\"}}]}}}}"}),
    [](const ::testing::TestParamInfo<TBrokenFileCase>& Info) { return std::string(Info.param.name); });

// A file that is there but cannot be opened is not a missing file: it must survive the start-up
// save of the defaults.
struct TUnreadableFileCase
{
    const char* name;
    // True puts a directory at the options path; false writes a file and then removes every
    // permission bit from it.
    bool asDirectory;
};

class ClientOptionsUnreadableFile : public ClientOptionsFileTest,
                                    public ::testing::WithParamInterface<TUnreadableFileCase>
{
};

TEST_P(ClientOptionsUnreadableFile, IsKeptAsideWithAWarningAndNeverOverwritten)
{
    const QByteArray content = "{\"playerOptions\": {\"combatMode\": 3}}";
    if (GetParam().asDirectory)
    {
        ASSERT_TRUE(QDir(m_Base.path()).mkpath("conf/clientoptions.json"));
    }
    else
    {
        // Permission bits do not stop the superuser from reading, so the file would load and the
        // test would mean nothing.
        if (::geteuid() == 0)
        {
            GTEST_SKIP() << "file permissions do not stop the superuser";
        }
        writeOptionsFile(content);
        // An empty Permissions value clears every bit, owner's read included.
        ASSERT_TRUE(QFile::setPermissions(optionsPath(), QFileDevice::Permissions()));
    }

    // The collector must exist before makeOptions, since the warning is logged while the
    // constructor loads.
    quelm::test::TLogCollector log;
    const auto options = makeOptions();
    EXPECT_TRUE(options->loadingFailed());
    EXPECT_TRUE(log.hasMessageWith({QDir::toNativeSeparators(optionsPath())}))
        << log.messages().join('\n').toStdString();
    const QString backup = options->brokenFileBackupPath();
    ASSERT_FALSE(backup.isEmpty());
    EXPECT_TRUE(options->loadErrorMessage().contains(QDir::toNativeSeparators(backup)));

    options->saveToJsonFile();
    if (GetParam().asDirectory)
    {
        // After the save, the backup path still holds the directory.
        EXPECT_TRUE(QFileInfo(backup).isDir());
    }
    else
    {
        // readFile returns an empty array for a file it cannot open, so the owner's read and write
        // bits are set before the content is compared.
        ASSERT_TRUE(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(readFile(backup), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClientOptionsUnreadableFile,
                         ::testing::Values(TUnreadableFileCase{"Directory", true},
                                           TUnreadableFileCase{"NoReadPermission", false}),
                         [](const ::testing::TestParamInfo<TUnreadableFileCase>& Info)
                         { return std::string(Info.param.name); });

// A failed save logs the native path together with the reason, and the error stays until a later
// save succeeds.
TEST_F(ClientOptionsFileTest, FailedSaveIsLoggedWithPathAndReasonAndKept)
{
    const auto options = makeOptions();
    m_pHelper->failWrites = true;
    quelm::test::TLogCollector log;
    options->saveToJsonFile();
    EXPECT_TRUE(log.hasMessageWith({QDir::toNativeSeparators(optionsPath()), "disk full"}))
        << log.messages().join('\n').toStdString();
    EXPECT_TRUE(options->lastSaveErrorMessage().contains("disk full"));

    m_pHelper->failWrites = false;
    options->saveToJsonFile();
    // A successful save clears the kept error message.
    EXPECT_TRUE(options->lastSaveErrorMessage().isEmpty());
}

TEST_F(ClientOptionsFileTest, HotkeyFailureKeepsTheGroupsAlreadyRead)
{
    // The 300-character chat text is rejected while loading; the player group in the same file
    // still reads.
    writeOptionsFile(
        "{\"clientOptionsVersion\": 5, \"playerOptions\": {\"combatMode\": 3}, \"hotkeyOptions\": "
        "{\"hotkeySets\": {\"A\": {\"chatOn\": [{\"keysequence\": \"F2\", \"actionsetting\": "
        "{\"chatText\": \"" +
        QByteArray(300, 'z') + "\"}}]}}}}");
    const auto options = makeOptions();
    EXPECT_TRUE(options->loadingFailed());
    // The load error begins with the hotkey's key sequence, followed by the reason.
    EXPECT_TRUE(options->loadErrorMessage().startsWith("F2: Hotkey chat text is too long."));
    EXPECT_EQ(options->playerOptions().combatMode, 3);
}

TEST_F(ClientOptionsFileTest, UnreadableFileThatCannotBeCopiedIsNeverOverwritten)
{
    // Invalid JSON, so the file counts as broken and a backup is tried.
    writeOptionsFile("{broken");
    // Every name a copy could take is occupied by something that is no copy of the file.
    QDir conf(m_Base.path() + "/conf");
    // The plain .broken name and the numbered names 1 to 99 are taken by directories, so the
    // backup cannot be made.
    ASSERT_TRUE(conf.mkdir("clientoptions.json.broken"));
    for (int attempt = 1; attempt < 100; ++attempt)
    {
        ASSERT_TRUE(conf.mkdir(QStringLiteral("clientoptions.json.broken.%1").arg(attempt)));
    }
    const auto options = makeOptions();
    // The spy must be connected before the save it is meant to see.
    QSignalSpy failed(options.get(), &TClientOptions::failedToSaveClientOptions);
    EXPECT_TRUE(options->loadingFailed());
    EXPECT_TRUE(options->brokenFileBackupPath().isEmpty());
    EXPECT_TRUE(options->loadErrorMessage().contains("not overwritten"));
    options->saveToJsonFile();
    // With no backup the save is refused: one failure signal, the helper's save is never reached
    // and the broken file keeps its bytes.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(m_pHelper->saveCount, 0);
    EXPECT_EQ(readFile(optionsPath()), "{broken");
}

TEST_F(ClientOptionsFileTest, WriteFailureIsReportedAndKeepsTheLastWrittenWindow)
{
    const auto options = makeOptions();
    QSignalSpy failed(options.get(), &TClientOptions::failedToSaveClientOptions);
    m_pHelper->failWrites = true;
    TGameWindowOptions window = options->gameWindowOptions();
    window.mapWindowHeight = 500;
    options->setGameWindowOptions(window);
    options->saveToJsonFile();
    ASSERT_EQ(failed.count(), 1);
    // The signal's first argument carries the reason the helper threw.
    EXPECT_TRUE(failed.at(0).at(0).toString().contains("disk full"));
    // A failed write leaves last-written at the values before, so it differs from the window with
    // map height 500.
    EXPECT_NE(options->lastWrittenGameWindowOptions(), window);
}

TEST_F(ClientOptionsFileTest, ReadOnlyOptionsAreNotWritten)
{
    const auto options = makeOptions();
    options->setReadOnly(true);
    EXPECT_EQ(options->readOnly(), 1);
    // Read-only mode makes no save attempt, creates no file and leaves last-written unchanged.
    options->setMapWindowHeight(600);
    options->saveToJsonFile();
    EXPECT_EQ(m_pHelper->saveCount, 0);
    EXPECT_FALSE(QFile::exists(optionsPath()));
    EXPECT_NE(options->lastWrittenGameWindowOptions().mapWindowHeight, 600);
}

TEST_F(ClientOptionsFileTest, ModeSwitcherSavesThenAppliesTheTutorialOptions)
{
    // The user's file: control scheme index 0 (Classic), map height 300, minimap zoom 100 (read as
    // 1.0), screen "left", window width 900.
    writeOptionsFile("{\"clientOptionsVersion\": 5, \"generalOptions\": {\"controlScheme\": 0},"
                     " \"gameWindowOptions\": {\"mapWindowHeight\": 300, \"minimapZoomLevel\": 100,"
                     " \"clientWindowScreenName\": \"left\", \"clientWindowWidth\": 900}}");
    // Tutorial values: map height 500, zoom 200 (read as 2.0), screen "tutorial", width 640 and
    // chat mode off.
    m_pHelper->tutorialDocument =
        QJsonDocument(QJsonObject{{"gameWindowOptions", QJsonObject{{"mapWindowHeight", 500},
                                                                    {"minimapZoomLevel", 200},
                                                                    {"clientWindowScreenName", "tutorial"},
                                                                    {"clientWindowWidth", 640}}},
                                  {"chatOptions", QJsonObject{{"chatModeOn", false}}}});
    const auto options = makeOptions();
    TClientOptionsModeSwitcher switcher(options);
    quelm::game::TGameActionRouter router;
    router.connectHandler(&switcher);
    // The action goes through the router, which delivers it to the connected switcher.
    const auto switchToMode = [&router](int TargetMode)
    { router.publishGameAction(std::make_shared<quelm::input::TGameActionSwitchClientOptions>(TargetMode)); };
    QSignalSpy sidebar(&switcher, &TClientOptionsModeSwitcher::configureSidebarFromClientOptions);
    QSignalSpy anyChange(options.get(), &TClientOptions::clientOptionsChanged);

    switchToMode(TClientOptionsModeSwitcher::TutorialOptionsMode);
    // Before the tutorial values are applied, the user's options are saved once and then made
    // read-only.
    EXPECT_EQ(m_pHelper->saveCount, 1);
    EXPECT_TRUE(options->isReadOnly());
    EXPECT_FALSE(options->chatOptions().chatModeOn);
    EXPECT_EQ(options->gameWindowOptions().mapWindowHeight, 500);
    EXPECT_FLOAT_EQ(options->gameWindowOptions().minimapZoomLevel, 2.0f);
    // Only the map height and zoom are taken from the tutorial; the screen name and window width
    // stay the user's.
    EXPECT_EQ(options->gameWindowOptions().clientWindowScreenName, "left");
    EXPECT_EQ(options->gameWindowOptions().clientWindowGeometry.width(), 900);
    EXPECT_EQ(sidebar.count(), 1);

    // A second request changes nothing and emits nothing; nothing is written while read-only.
    const int changesSoFar = anyChange.count();
    switchToMode(TClientOptionsModeSwitcher::TutorialOptionsMode);
    options->saveToJsonFile();
    EXPECT_EQ(sidebar.count(), 1);
    EXPECT_EQ(anyChange.count(), changesSoFar);
    EXPECT_EQ(m_pHelper->saveCount, 1);

    // Back in user mode the user's map height, zoom and chat mode return, and writing is allowed
    // again.
    switchToMode(TClientOptionsModeSwitcher::UserOptionsMode);
    EXPECT_FALSE(options->isReadOnly());
    EXPECT_TRUE(options->chatOptions().chatModeOn);
    EXPECT_EQ(options->gameWindowOptions().mapWindowHeight, 300);
    EXPECT_FLOAT_EQ(options->gameWindowOptions().minimapZoomLevel, 1.0f);
    EXPECT_EQ(options->gameWindowOptions().clientWindowScreenName, "left");
    // The file holds the classic scheme; coming back from the tutorial sets left smart click.
    EXPECT_EQ(options->generalOptions()->getControlScheme(), EControlScheme::LeftSmartClick);
    EXPECT_EQ(sidebar.count(), 2);
    options->saveToJsonFile();
    // The switched control scheme was saved, so a new load from the file reads it too.
    EXPECT_EQ(makeOptions()->generalOptions()->getControlScheme(), EControlScheme::LeftSmartClick);
}

} // namespace
} // namespace quelm::config
