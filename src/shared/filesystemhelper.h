#pragma once

#include "shared/localfileinfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QImage;
class QSettings;

namespace shared
{

class TReadOnlyMemoryBlob;

// Stateless file operations; every one is virtual so tests can replace the disk. Failures throw
// std::runtime_error ("I/O error on file <name>: <reason>" for QFile steps) unless noted.
class TFileSystemHelper
{
public:
    virtual ~TFileSystemHelper();

    // A compressed blob for "<path>" ending in ".lzma" or, when "<path>" is missing, for
    // "<path>.lzma"; otherwise a plain mapped blob (which throws when the file is missing). Never null.
    virtual std::shared_ptr<TReadOnlyMemoryBlob> readFileAsMemoryBlob(const QString& path);
    virtual QByteArray readFile(const QString& path);
    // As readFile, but a missing file gives empty bytes (one that exists but cannot be opened
    // still throws).
    virtual QByteArray tryReadFile(const QString& path);
    // Replaces the file only once all bytes are written; on failure the old file stays.
    virtual void writeFile(const QString& path, const QByteArray& bytes);
    // Text files report no errors.
    virtual void writeTextFile(const QString& path, const QString& text);
    virtual void appendTextFile(const QString& path, const QString& text);
    virtual void deleteFile(const QString& path);
    // Creates the folder with its parents; throws "Failed to create folder.".
    virtual QDir createDirectory(const QString& path);
    // Throws std::invalid_argument for an empty callback.
    virtual void forEachFile(const QString& path, const std::function<void(const TLocalFileInfo&)>& callback);
    // The plain files of the folder, sorted by name ignoring case.
    virtual std::vector<TLocalFileInfo> listFiles(const QString& path);
    virtual bool fileExists(const QString& path);
    virtual bool directoryExists(const QString& path);
    // "/"-joined segments in native separators; segments are not cleaned, an empty list gives "".
    virtual QString joinPath(const QStringList& segments);
    virtual QDir createSubdirectory(const QString& directoryPath, const QString& name);
    virtual std::shared_ptr<QSettings> createIniSettings(const QString& path);
    // A null document for a missing or empty file (parseError false) and for a file that does not
    // parse (parseError true, with a warning logged). Throws, like tryReadFile, for a file that
    // exists but cannot be read.
    virtual QJsonDocument readJsonFileAsQJsonDocument(const QString& path, bool& parseError);
    // Null when the file is missing, empty or not a decodable image.
    virtual std::shared_ptr<QImage> readImage(const QString& path, const char* format);
    virtual void writeImage(const QImage& image, const QString& path, const char* format);
};

} // namespace shared
