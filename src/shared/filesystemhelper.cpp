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

const QString LzmaSuffix = QStringLiteral(".lzma");

[[noreturn]] void throwFileError(const QFileDevice& file, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("I/O error on file %1: %2").arg(file.fileName(), reason).toStdString());
}

void checkFile(const QFileDevice& file)
{
    if (file.error() != QFileDevice::NoError)
    {
        throwFileError(file, file.errorString());
    }
}

void writeText(const QString& path, const QString& text, QIODevice::OpenMode mode)
{
    QFile file(path);
    if (!file.open(mode | QIODevice::WriteOnly | QIODevice::Text))
    {
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
    file.close();
}

} // namespace

TFileSystemHelper::~TFileSystemHelper() = default;

std::shared_ptr<TReadOnlyMemoryBlob> TFileSystemHelper::readFileAsMemoryBlob(const QString& path)
{
    if (fileExists(path))
    {
        if (path.endsWith(LzmaSuffix, Qt::CaseSensitive))
        {
            return std::make_shared<TLZMACompressedReadOnlyMemoryBlob>(path);
        }
        return std::make_shared<TReadOnlyMemoryBlob>(path);
    }
    const QString compressedPath = path + LzmaSuffix;
    if (fileExists(compressedPath))
    {
        return std::make_shared<TLZMACompressedReadOnlyMemoryBlob>(compressedPath);
    }
    return std::make_shared<TReadOnlyMemoryBlob>(path);
}

QByteArray TFileSystemHelper::readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    checkFile(file);
    const QByteArray bytes = file.readAll();
    checkFile(file);
    file.close();
    checkFile(file);
    return bytes;
}

QByteArray TFileSystemHelper::tryReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        // Only a missing file reads as empty; one that is there but cannot be opened must not be
        // mistaken for a fresh start (and then overwritten).
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        {
            return {};
        }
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

void TFileSystemHelper::writeFile(const QString& path, const QByteArray& bytes)
{
    // Written beside the target and renamed over it only when complete, so a full disk or a crash
    // midway leaves the previous file (the player's options, the minimap) intact.
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    checkFile(file);
    const qint64 written = file.write(bytes);
    checkFile(file);
    if (written != bytes.size())
    {
        throwFileError(file, QStringLiteral("Could not write all data to disk."));
    }
    if (!file.commit())
    {
        throwFileError(file, file.errorString());
    }
}

void TFileSystemHelper::writeTextFile(const QString& path, const QString& text)
{
    writeText(path, text, QIODevice::Truncate);
}

void TFileSystemHelper::appendTextFile(const QString& path, const QString& text)
{
    writeText(path, text, QIODevice::Append);
}

void TFileSystemHelper::deleteFile(const QString& path)
{
    if (!QFile::remove(path))
    {
        throw std::runtime_error(QStringLiteral("Failed to delete file %1").arg(path).toStdString());
    }
}

QDir TFileSystemHelper::createDirectory(const QString& path)
{
    QDir directory(path);
    if (!directory.mkpath(QStringLiteral(".")))
    {
        throw std::runtime_error("Failed to create folder.");
    }
    directory.refresh();
    return directory;
}

void TFileSystemHelper::forEachFile(const QString& path,
                                    const std::function<void(const TLocalFileInfo&)>& callback)
{
    if (!callback)
    {
        throw std::invalid_argument("forEachFile: empty callback");
    }
    for (const TLocalFileInfo& info : listFiles(path))
    {
        callback(info);
    }
}

std::vector<TLocalFileInfo> TFileSystemHelper::listFiles(const QString& path)
{
    const QDir directory(path);
    const QFileInfoList entries = directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    std::vector<TLocalFileInfo> files;
    files.reserve(static_cast<std::size_t>(entries.size()));
    for (const QFileInfo& entry : entries)
    {
        files.emplace_back(entry.absoluteFilePath(),
                           static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.size())));
    }
    return files;
}

bool TFileSystemHelper::fileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

bool TFileSystemHelper::directoryExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

QString TFileSystemHelper::joinPath(const QStringList& segments)
{
    QString joined;
    for (const QString& segment : segments)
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

QDir TFileSystemHelper::createSubdirectory(const QString& directoryPath, const QString& name)
{
    QDir directory(directoryPath);
    if (!directory.exists())
    {
        throw std::runtime_error("Directory doesn't exist");
    }
    if (!directory.cd(name))
    {
        if (!directory.mkdir(name) || !directory.cd(name))
        {
            throw std::runtime_error("Failed to create subdirectory.");
        }
    }
    return directory;
}

std::shared_ptr<QSettings> TFileSystemHelper::createIniSettings(const QString& path)
{
    return std::make_shared<QSettings>(path, QSettings::IniFormat);
}

QJsonDocument TFileSystemHelper::readJsonFileAsQJsonDocument(const QString& path, bool& parseError)
{
    parseError = false;
    const QByteArray bytes = tryReadFile(path);
    if (bytes.isEmpty())
    {
        return {};
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
    {
        qWarning().noquote() << "Json parse error in file" << path << ":" << error.errorString()
                             << "at offset" << error.offset;
        parseError = true;
        return {};
    }
    return document;
}

std::shared_ptr<QImage> TFileSystemHelper::readImage(const QString& path, const char* format)
{
    const QByteArray bytes = tryReadFile(path);
    if (bytes.isEmpty())
    {
        return nullptr;
    }
    auto image = std::make_shared<QImage>();
    if (!image->loadFromData(bytes, format) || image->isNull())
    {
        return nullptr;
    }
    return image;
}

void TFileSystemHelper::writeImage(const QImage& image, const QString& path, const char* format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
    {
        throw std::runtime_error(
            QStringLiteral("I/O error on file %1: could not encode the image").arg(path).toStdString());
    }
    buffer.close();
    writeFile(path, encoded);
}

} // namespace shared
