/*
 * Reads, writes, lists and deletes files and directories, turning I/O failures into
 * std::runtime_error. Read failures and most write failures carry the file name and Qt's reason.
 * The try reader treats only a missing file as empty; the JSON and image readers build on it, so
 * absence gives an empty or null result, not an exception. Whole files are written through
 * QSaveFile, while text writes and appends open the target directly. Memory blobs are chosen by
 * the .lzma suffix, with a compressed sibling used when the plain path is missing.
 */
#include "shared/filesystemhelper.h"

#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "shared/readonlymemoryblob.h"

#include <QtCore/QBuffer>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonParseError>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtGui/QImage>

#include <algorithm>
#include <stdexcept>

namespace shared
{

namespace
{

// Case-sensitive; it both marks a compressed path and is appended to look for a compressed
// sibling.
const QString LzmaSuffix = QStringLiteral(".lzma");

// Message form "I/O error on file <name>: <reason>"; never returns.
[[noreturn]] void throwFileError(const QFileDevice& File, const QString& Reason)
{
    throw std::runtime_error(
        QStringLiteral("I/O error on file %1: %2").arg(File.fileName(), Reason).toStdString());
}

void checkFile(const QFileDevice& File)
{
    if (File.error() != QFileDevice::NoError)
    {
        throwFileError(File, File.errorString());
    }
}

void writeText(const QString& Path, const QString& Text, QIODevice::OpenMode Mode)
{
    QFile file(Path);
    // Mode adds Truncate or Append; the Text flag converts line endings to the platform's form on
    // write.
    if (!file.open(Mode | QIODevice::WriteOnly | QIODevice::Text))
    {
        throwFileError(file, file.errorString());
    }
    QTextStream stream(&file);
    // Fixed to UTF-8 so the bytes on disk do not depend on the system locale.
    stream.setCodec("UTF-8");
    stream << Text;
    stream.flush();
    // A full disk shows only when the buffered bytes reach it: at the flush or at the close.
    if (stream.status() != QTextStream::Ok || !file.flush())
    {
        // A stream failure without a file error is a short write and gets its own text.
        throwFileError(file, file.error() != QFileDevice::NoError
                                 ? file.errorString()
                                 : QStringLiteral("Could not write all data to disk."));
    }
    file.close();
    // Closing writes what is still buffered, so an error from that last write is caught here.
    checkFile(file);
}

} // namespace

TFileSystemHelper::~TFileSystemHelper() = default;

// Order: the path as given (compressed when it ends in .lzma), then path + ".lzma", else a plain
// blob on the missing path. Example: "map.bin" absent, "map.bin.lzma" present gives a compressed
// blob of "map.bin.lzma".
std::shared_ptr<TReadOnlyMemoryBlob> TFileSystemHelper::readFileAsMemoryBlob(const QString& Path)
{
    if (fileExists(Path))
    {
        if (Path.endsWith(LzmaSuffix, Qt::CaseSensitive))
        {
            return std::make_shared<TLZMACompressedReadOnlyMemoryBlob>(Path);
        }
        return std::make_shared<TReadOnlyMemoryBlob>(Path);
    }
    const QString compressedPath = Path + LzmaSuffix;
    if (fileExists(compressedPath))
    {
        return std::make_shared<TLZMACompressedReadOnlyMemoryBlob>(compressedPath);
    }
    return std::make_shared<TReadOnlyMemoryBlob>(Path);
}

QByteArray TFileSystemHelper::readFile(const QString& Path)
{
    QFile file(Path);
    // The open result is not tested; checkFile right after turns a failed open, a missing file
    // included, into the exception.
    file.open(QIODevice::ReadOnly);
    checkFile(file);
    const QByteArray bytes = file.readAll();
    checkFile(file);
    file.close();
    checkFile(file);
    return bytes;
}

QByteArray TFileSystemHelper::tryReadFile(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
    {
        // Only a missing file reads as empty; one that is there but cannot be opened must not be
        // mistaken for a fresh start (and then overwritten).
        if (!QFileInfo::exists(Path) && !QFileInfo(Path).isSymLink())
        {
            return {};
        }
        // checkFile throws when the failed open set an error; the explicit throw covers an open
        // that failed without one.
        checkFile(file);
        throw std::runtime_error(QStringLiteral("I/O error on file %1: %2")
                                     .arg(file.fileName(), file.errorString())
                                     .toStdString());
    }
    const QByteArray bytes = file.readAll();
    checkFile(file);
    file.close();
    checkFile(file);
    return bytes;
}

void TFileSystemHelper::writeFile(const QString& Path, const QByteArray& Bytes)
{
    // Written beside the target and renamed over it only when complete, so a full disk or a crash
    // midway leaves the previous file (the player's options, the minimap) intact.
    QSaveFile file(Path);
    file.open(QIODevice::WriteOnly);
    checkFile(file);
    const qint64 written = file.write(Bytes);
    checkFile(file);
    // write can return fewer bytes without an error, so the count is compared as well.
    if (written != Bytes.size())
    {
        throwFileError(file, QStringLiteral("Could not write all data to disk."));
    }
    // Only a successful commit replaces Path; a failed one keeps the previous file and reports
    // Qt's reason.
    if (!file.commit())
    {
        throwFileError(file, file.errorString());
    }
}

void TFileSystemHelper::writeTextFile(const QString& Path, const QString& Text)
{
    writeText(Path, Text, QIODevice::Truncate);
}

void TFileSystemHelper::appendTextFile(const QString& Path, const QString& Text)
{
    writeText(Path, Text, QIODevice::Append);
}

void TFileSystemHelper::deleteFile(const QString& Path)
{
    // QFile::remove also fails for a missing file, so deleting a file that is already gone throws.
    if (!QFile::remove(Path))
    {
        throw std::runtime_error(QStringLiteral("Failed to delete file %1").arg(Path).toStdString());
    }
}

QDir TFileSystemHelper::createDirectory(const QString& Path)
{
    QDir directory(Path);
    // mkpath(".") creates the directory and any missing parents, and succeeds when they all exist
    // already.
    if (!directory.mkpath(QStringLiteral(".")))
    {
        throw std::runtime_error("Failed to create folder.");
    }
    directory.refresh();
    return directory;
}

void TFileSystemHelper::forEachFile(const QString& Path,
                                    const std::function<void(const TLocalFileInfo&)>& Callback)
{
    if (!Callback)
    {
        throw std::invalid_argument("forEachFile: empty callback");
    }
    // The listing is complete before the first callback, so the callback sees a snapshot.
    for (const TLocalFileInfo& info : listFiles(Path))
    {
        Callback(info);
    }
}

std::vector<TLocalFileInfo> TFileSystemHelper::listFiles(const QString& Path)
{
    const QDir directory(Path);
    const QFileInfoList entries = directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    std::vector<TLocalFileInfo> files;
    files.reserve(static_cast<std::size_t>(entries.size()));
    for (const QFileInfo& entry : entries)
    {
        // The size is cut to 32 bits and read as signed: 3221225472 bytes becomes -1073741824.
        files.emplace_back(entry.absoluteFilePath(),
                           static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.size())));
    }
    return files;
}

bool TFileSystemHelper::fileExists(const QString& Path)
{
    return QFileInfo::exists(Path);
}

bool TFileSystemHelper::directoryExists(const QString& Path)
{
    return QFileInfo(Path).isDir();
}

QString TFileSystemHelper::joinPath(const QStringList& Segments)
{
    // Each segment gets a leading '/' and the first one is dropped: {"a","b"} gives "a/b",
    // {"","x"} gives "/x", an empty list gives "".
    QString joined;
    for (const QString& segment : Segments)
    {
        joined += QLatin1Char('/');
        joined += segment;
    }
    if (!joined.isEmpty())
    {
        joined.remove(0, 1);
    }
    return QDir::toNativeSeparators(joined);
}

QDir TFileSystemHelper::createSubdirectory(const QString& DirectoryPath, const QString& Name)
{
    QDir directory(DirectoryPath);
    // Unlike createDirectory, the parent must exist; only the last level is made.
    if (!directory.exists())
    {
        throw std::runtime_error("Directory doesn't exist");
    }
    // An existing subdirectory is entered directly; otherwise it is made and entered.
    if (!directory.cd(Name))
    {
        if (!directory.mkdir(Name) || !directory.cd(Name))
        {
            throw std::runtime_error("Failed to create subdirectory.");
        }
    }
    return directory;
}

std::shared_ptr<QSettings> TFileSystemHelper::createIniSettings(const QString& Path)
{
    return std::make_shared<QSettings>(Path, QSettings::IniFormat);
}

QJsonDocument TFileSystemHelper::readJsonFileAsQJsonDocument(const QString& Path, bool& ParseError)
{
    // Reset first, so a missing or empty file gives an empty document with no parse error.
    ParseError = false;
    const QByteArray bytes = tryReadFile(Path);
    if (bytes.isEmpty())
    {
        return {};
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
    {
        qWarning().noquote() << "Json parse error in file" << Path << ":" << error.errorString()
                             << "at offset" << error.offset;
        // Invalid JSON is logged with its offset and flagged, not thrown.
        ParseError = true;
        return {};
    }
    return document;
}

std::shared_ptr<QImage> TFileSystemHelper::readImage(const QString& Path, const char* pFormat)
{
    // Null for a missing or empty file or for data pFormat cannot decode; a file that exists but
    // cannot be read still throws.
    const QByteArray bytes = tryReadFile(Path);
    if (bytes.isEmpty())
    {
        return nullptr;
    }
    auto image = std::make_shared<QImage>();
    if (!image->loadFromData(bytes, pFormat) || image->isNull())
    {
        return nullptr;
    }
    return image;
}

void TFileSystemHelper::writeImage(const QImage& Image, const QString& Path, const char* pFormat)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    // Encoding in memory first means a failure to encode leaves the target file untouched.
    buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&buffer, pFormat))
    {
        throw std::runtime_error(
            QStringLiteral("I/O error on file %1: could not encode the image").arg(Path).toStdString());
    }
    buffer.close();
    writeFile(Path, encoded);
}

} // namespace shared
