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
    virtual std::shared_ptr<TReadOnlyMemoryBlob> readFileAsMemoryBlob(const QString& Path);
    virtual QByteArray readFile(const QString& Path);
    // As readFile, but a missing file gives empty bytes (one that exists but cannot be opened
    // still throws).
    virtual QByteArray tryReadFile(const QString& Path);
    // Replaces the file only once all bytes are written; on failure the old file stays.
    virtual void writeFile(const QString& Path, const QByteArray& Bytes);
    // UTF-8 text; a file that cannot be opened or written to the end throws, as readFile does.
    virtual void writeTextFile(const QString& Path, const QString& Text);
    virtual void appendTextFile(const QString& Path, const QString& Text);
    virtual void deleteFile(const QString& Path);
    // Creates the folder with its parents; throws "Failed to create folder.".
    virtual QDir createDirectory(const QString& Path);
    // Throws std::invalid_argument for an empty callback.
    virtual void forEachFile(const QString& Path, const std::function<void(const TLocalFileInfo&)>& Callback);
    // The plain files of the folder, sorted by name ignoring case.
    virtual std::vector<TLocalFileInfo> listFiles(const QString& Path);
    virtual bool fileExists(const QString& Path);
    virtual bool directoryExists(const QString& Path);
    // "/"-joined segments in native separators; segments are not cleaned, an empty list gives "".
    virtual QString joinPath(const QStringList& Segments);
    virtual QDir createSubdirectory(const QString& DirectoryPath, const QString& Name);
    virtual std::shared_ptr<QSettings> createIniSettings(const QString& Path);
    // A null document for a missing or empty file (parseError false) and for a file that does not
    // parse (parseError true, with a warning logged). Throws, like tryReadFile, for a file that
    // exists but cannot be read.
    virtual QJsonDocument readJsonFileAsQJsonDocument(const QString& Path, bool& ParseError);
    // Null when the file is missing, empty or not a decodable image.
    virtual std::shared_ptr<QImage> readImage(const QString& Path, const char* pFormat);
    virtual void writeImage(const QImage& Image, const QString& Path, const char* pFormat);
};

} // namespace shared
