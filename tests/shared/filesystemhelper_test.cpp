/*
 * Tests the file system helper against a temporary file tree owned by the fixture. path() only
 * names a place under the tree, while put() writes bytes there, creating the folders on the way,
 * and returns the full path, which the tests then pass to the helper. Reads are checked for
 * missing, present and unopenable files, and writes for replacement, appending and each failure,
 * which must be a std::runtime_error whose message names the file. Listing order, JSON parse
 * states, image round trips and INI settings are checked too.
 */
#include "shared/compressedbytes.h"
#include "shared/filesystemhelper.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "shared/readonlymemoryblob.h"

#include "support/temporaryfiletree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace
{

class FileSystemHelperTest : public ::testing::Test
{
protected:
    QString path(const QString& Relative) const { return m_Directory.path(Relative); }

    QString put(const QString& Relative, const QByteArray& Bytes) { return m_Directory.put(Relative, Bytes); }

    quelm::test::TTemporaryFileTree m_Directory;
    shared::TFileSystemHelper m_Helper;
};

TEST_F(FileSystemHelperTest, JoinPathConcatenatesWithoutCleaning)
{
    EXPECT_EQ(
        m_Helper.joinPath({QStringLiteral("C:/game"), QStringLiteral("conf"), QStringLiteral("config.ini")}),
        QDir::toNativeSeparators(QStringLiteral("C:/game/conf/config.ini")));
    EXPECT_EQ(m_Helper.joinPath({}), QString());
    // A trailing separator is kept, so joining "a/" and "b" gives a doubled separator; an empty
    // first part still gets one, which gives "/b".
    EXPECT_EQ(m_Helper.joinPath({QStringLiteral("a/"), QStringLiteral("b")}), QStringLiteral("a//b"));
    EXPECT_EQ(m_Helper.joinPath({QString(), QStringLiteral("b")}), QStringLiteral("/b"));
}

TEST_F(FileSystemHelperTest, MemoryBlobChoiceFollowsTheLzmaSuffix)
{
    const QByteArray pixels(300, 'p');
    // Only the packed file exists, so asking for the plain name picks it and unpacks it.
    put(QStringLiteral("only/sheet.png.lzma"), shared::packCompressedBytes(pixels));
    std::shared_ptr<shared::TReadOnlyMemoryBlob> blob =
        m_Helper.readFileAsMemoryBlob(path(QStringLiteral("only/sheet.png")));
    EXPECT_NE(dynamic_cast<shared::TLZMACompressedReadOnlyMemoryBlob*>(blob.get()), nullptr);
    EXPECT_EQ(blob->data(), pixels);

    put(QStringLiteral("both/sheet.png"), QByteArray("plain"));
    put(QStringLiteral("both/sheet.png.lzma"), shared::packCompressedBytes(pixels));
    // When both exist, the plain file wins and is read as it is.
    blob = m_Helper.readFileAsMemoryBlob(path(QStringLiteral("both/sheet.png")));
    EXPECT_EQ(dynamic_cast<shared::TLZMACompressedReadOnlyMemoryBlob*>(blob.get()), nullptr);
    EXPECT_EQ(blob->data(), QByteArray("plain"));

    const QByteArray packed = shared::packCompressedBytes(pixels);
    put(QStringLiteral("upper/sheet.LZMA"), packed);
    // Naming the packed file itself, here with an upper-case suffix, gives its raw packed bytes
    // with no unpacking.
    blob = m_Helper.readFileAsMemoryBlob(path(QStringLiteral("upper/sheet.LZMA")));
    EXPECT_EQ(dynamic_cast<shared::TLZMACompressedReadOnlyMemoryBlob*>(blob.get()), nullptr);
    EXPECT_EQ(blob->data(), packed);

    // With neither file present, reading throws.
    EXPECT_THROW(m_Helper.readFileAsMemoryBlob(path(QStringLiteral("missing.png"))), std::runtime_error);
}

TEST_F(FileSystemHelperTest, ReadingMissingFiles)
{
    // The try variant gives empty bytes for a missing file, where readFile throws.
    EXPECT_TRUE(m_Helper.tryReadFile(path(QStringLiteral("missing"))).isEmpty());
    EXPECT_THROW(m_Helper.readFile(path(QStringLiteral("missing"))), std::runtime_error);
    put(QStringLiteral("present"), QByteArray("bytes"));
    EXPECT_EQ(m_Helper.readFile(path(QStringLiteral("present"))), QByteArray("bytes"));
    EXPECT_EQ(m_Helper.tryReadFile(path(QStringLiteral("present"))), QByteArray("bytes"));
}

// Something that is there but cannot be opened is an error, never "missing": callers would
// otherwise replace it with defaults.
TEST_F(FileSystemHelperTest, PresentButUnopenableFileIsAnErrorNotMissing)
{
    // mkpath makes a directory with a file's name: it exists but cannot be opened as a file.
    ASSERT_TRUE(QDir(path(QString())).mkpath(QStringLiteral("folder.json")));
    const QString unopenable = path(QStringLiteral("folder.json"));
    EXPECT_THROW(m_Helper.tryReadFile(unopenable), std::runtime_error);
    bool parseError = false;
    EXPECT_THROW(m_Helper.readJsonFileAsQJsonDocument(unopenable, parseError), std::runtime_error);
}

TEST_F(FileSystemHelperTest, WriteFileReplacesAndReportsFailures)
{
    const QString target = put(QStringLiteral("file.bin"), QByteArray("a much longer old content"));
    // The new content is shorter than the old, so a leftover tail would show in the read.
    m_Helper.writeFile(target, QByteArray("new"));
    EXPECT_EQ(m_Helper.readFile(target), QByteArray("new"));
    // Nothing of the write is left behind beside the file.
    EXPECT_EQ(QDir(m_Directory.root()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("file.bin")});
    try
    {
        // Missing parent folders are not created, and the failure message starts with the fixed
        // I/O prefix.
        m_Helper.writeFile(path(QStringLiteral("no/such/folder/file.bin")), QByteArray("x"));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("I/O error on file ")))
            << error.what();
    }
}

TEST_F(FileSystemHelperTest, TextFilesWriteAndAppend)
{
    const QString target = path(QStringLiteral("notes.txt"));
    m_Helper.writeTextFile(target, QStringLiteral("first\n"));
    m_Helper.appendTextFile(target, QStringLiteral("second \u00e9\n"));
    EXPECT_EQ(QString::fromUtf8(m_Helper.readFile(target)), QStringLiteral("first\nsecond \u00e9\n"));
    m_Helper.writeTextFile(target, QStringLiteral("only"));
    EXPECT_EQ(m_Helper.readFile(target), QByteArray("only"));
}

TEST_F(FileSystemHelperTest, ATextFileThatIsNotWrittenThrowsWithItsName)
{
    // /dev/full takes the open and refuses every byte, as a full disk does.
    ASSERT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    const QString missingFolder = path(QStringLiteral("no/folder/x.txt"));
    // A 300-character name is longer than the usual 255-byte limit for a name, so opening it
    // fails.
    const QString tooLongName = path(QString(300, QLatin1Char('n')) + QStringLiteral(".txt"));
    // The long text checks that a full disk is still reported when the text is more than one
    // buffer holds.
    const QString manyBytes(100000, QLatin1Char('b'));
    struct TCase
    {
        const char* name;
        QString path;
        QString text;
    };
    const TCase cases[] = {{"missing folder", missingFolder, QStringLiteral("lost")},
                           {"name too long", tooLongName, QStringLiteral("lost")},
                           {"full disk, a short text", QStringLiteral("/dev/full"), QStringLiteral("lost")},
                           {"full disk, more than a buffer", QStringLiteral("/dev/full"), manyBytes}};
    for (const TCase& c : cases)
    {
        // Each case is tried for both writing and appending, and the message must start with the
        // prefix followed by the path.
        for (const bool append : {false, true})
        {
            try
            {
                append ? m_Helper.appendTextFile(c.path, c.text) : m_Helper.writeTextFile(c.path, c.text);
                // ADD_FAILURE instead of FAIL, so the loop goes on to the remaining cases.
                ADD_FAILURE() << c.name << (append ? " (append)" : " (write)") << ": no exception";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_TRUE(
                    QString::fromUtf8(error.what()).startsWith(QStringLiteral("I/O error on file ") + c.path))
                    << c.name << ": " << error.what();
            }
        }
    }
}

TEST_F(FileSystemHelperTest, DeleteFileThrowsWithThePath)
{
    const QString target = put(QStringLiteral("gone"), QByteArray("x"));
    m_Helper.deleteFile(target);
    EXPECT_FALSE(m_Helper.fileExists(target));
    try
    {
        // Deleting a file that is already gone throws, with the exact message shown below.
        m_Helper.deleteFile(target);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Failed to delete file ") + target);
    }
}

TEST_F(FileSystemHelperTest, CreateDirectoryMakesParentsAndIsRepeatable)
{
    const QString deep = path(QStringLiteral("a/b/c"));
    EXPECT_TRUE(m_Helper.createDirectory(deep).exists());
    // Creating a directory that already exists succeeds again.
    EXPECT_TRUE(m_Helper.createDirectory(deep).exists());
    EXPECT_TRUE(m_Helper.directoryExists(deep));
    put(QStringLiteral("blocker"), QByteArray("x"));
    // A file that stands where a parent folder should be makes creation fail.
    EXPECT_THROW(m_Helper.createDirectory(path(QStringLiteral("blocker/sub"))), std::runtime_error);
}

TEST_F(FileSystemHelperTest, CreateSubdirectory)
{
    EXPECT_TRUE(m_Helper.createSubdirectory(m_Directory.root(), QStringLiteral("sub")).exists());
    EXPECT_EQ(m_Helper.createSubdirectory(m_Directory.root(), QStringLiteral("sub")).dirName(),
              QStringLiteral("sub"));
    try
    {
        // The parent must already exist; this case gives the fixed message below, without the
        // path.
        m_Helper.createSubdirectory(path(QStringLiteral("missing")), QStringLiteral("sub"));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Directory doesn't exist");
    }
    put(QStringLiteral("file"), QByteArray("x"));
    // A file with the subdirectory's name makes creation fail.
    EXPECT_THROW(m_Helper.createSubdirectory(m_Directory.root(), QStringLiteral("file")), std::runtime_error);
}

TEST_F(FileSystemHelperTest, ListFilesGivesPlainFilesByNameIgnoringCase)
{
    put(QStringLiteral("list/b.txt"), QByteArray("bb"));
    put(QStringLiteral("list/A.txt"), QByteArray("a"));
    put(QStringLiteral("list/c.txt"), QByteArray("ccc"));
    QDir().mkpath(path(QStringLiteral("list/folder")));
    // The subfolder is left out, and names sort without regard to case, so A.txt comes before
    // b.txt.
    const std::vector<shared::TLocalFileInfo> files = m_Helper.listFiles(path(QStringLiteral("list")));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].fileName(), QStringLiteral("A.txt"));
    EXPECT_EQ(files[1].fileName(), QStringLiteral("b.txt"));
    EXPECT_EQ(files[2].fileName(), QStringLiteral("c.txt"));
    // The size is in bytes: "ccc" gives 3.
    EXPECT_EQ(files[2].size(), 3);
    EXPECT_TRUE(QFileInfo(files[0].filePath()).isAbsolute());

    QStringList visited;
    // forEachFile visits the same files in the same order as listFiles.
    m_Helper.forEachFile(path(QStringLiteral("list")),
                         [&visited](const shared::TLocalFileInfo& File) { visited << File.fileName(); });
    EXPECT_EQ(visited,
              (QStringList{QStringLiteral("A.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    // An empty callback is refused with std::invalid_argument, even though the folder has files.
    EXPECT_THROW(m_Helper.forEachFile(path(QStringLiteral("list")), {}), std::invalid_argument);
}

TEST_F(FileSystemHelperTest, JsonDocumentsDistinguishMissingEmptyAndBroken)
{
    // The flag starts true to show that the call clears it: a missing file gives a null document
    // and no parse error.
    bool parseError = true;
    EXPECT_TRUE(
        m_Helper.readJsonFileAsQJsonDocument(path(QStringLiteral("missing.json")), parseError).isNull());
    EXPECT_FALSE(parseError);

    put(QStringLiteral("empty.json"), QByteArray());
    parseError = true;
    EXPECT_TRUE(
        m_Helper.readJsonFileAsQJsonDocument(path(QStringLiteral("empty.json")), parseError).isNull());
    EXPECT_FALSE(parseError);

    put(QStringLiteral("broken.json"), QByteArray("{\"a\": "));
    // The flag is false from the call before, so true here can only come from this call.
    EXPECT_TRUE(
        m_Helper.readJsonFileAsQJsonDocument(path(QStringLiteral("broken.json")), parseError).isNull());
    EXPECT_TRUE(parseError);

    put(QStringLiteral("good.json"), QByteArray("{\"a\": 1}"));
    const QJsonDocument document =
        m_Helper.readJsonFileAsQJsonDocument(path(QStringLiteral("good.json")), parseError);
    EXPECT_FALSE(parseError);
    EXPECT_EQ(document.object().value(QStringLiteral("a")).toInt(), 1);
}

TEST_F(FileSystemHelperTest, ImagesRoundTripAndBadImagesGiveNull)
{
    // An opaque fill, so the pixel read back compares equal with nothing lost to alpha.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    m_Helper.writeImage(image, path(QStringLiteral("tile.png")), "PNG");
    const std::shared_ptr<QImage> read = m_Helper.readImage(path(QStringLiteral("tile.png")), "PNG");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->size(), image.size());
    EXPECT_EQ(read->pixel(1, 1), image.pixel(1, 1));

    // A missing or undecodable image gives a null pointer rather than an exception.
    EXPECT_EQ(m_Helper.readImage(path(QStringLiteral("missing.png")), "PNG"), nullptr);
    put(QStringLiteral("garbage.png"), QByteArray("not a png"));
    EXPECT_EQ(m_Helper.readImage(path(QStringLiteral("garbage.png")), "PNG"), nullptr);
}

TEST_F(FileSystemHelperTest, IniSettingsReadTheFile)
{
    put(QStringLiteral("settings.ini"), QByteArray("[section]\nkey=value\n"));
    const std::shared_ptr<QSettings> settings =
        m_Helper.createIniSettings(path(QStringLiteral("settings.ini")));
    // A key written as "section/key" reads key from the [section] group of the INI file.
    EXPECT_EQ(settings->value(QStringLiteral("section/key")).toString(), QStringLiteral("value"));
    EXPECT_EQ(settings->format(), QSettings::IniFormat);
}

} // namespace
