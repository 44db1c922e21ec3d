/*
 * Turns asset names into paths inside "<base>/<name>" and passes every read, write, listing and
 * delete on to the shared file system helper. Every name-based path goes through assetFilePath,
 * which throws std::runtime_error for any name that isAcceptableFileName refuses, before the
 * helper is called. Reads and writes first create the asset folder, so they also work on a base
 * directory that has none yet.
 */
#include "assets/assetfilesystemhelper.h"

#include "assets/assetcatalog.h"
#include "shared/filesystemhelper.h"
#include "shared/readonlymemoryblob.h"

#include <stdexcept>

namespace quelm::assets
{

TAssetFileSystemHelper::TAssetFileSystemHelper(const QDir& BaseDirectory, const QString& AssetDirectoryName,
                                               std::shared_ptr<::shared::TFileSystemHelper> pFileSystemHelper)
    : m_BaseDirectory(BaseDirectory), m_AssetDirectoryName(AssetDirectoryName),
      m_pFileSystemHelper(std::move(pFileSystemHelper))
{
    // Checked once here, so the methods below call the helper with no null check.
    if (!m_pFileSystemHelper)
    {
        throw std::invalid_argument("pFileSystemHelper == nullptr");
    }
}

QDir TAssetFileSystemHelper::baseDirectory() const
{
    return m_BaseDirectory;
}

QDir TAssetFileSystemHelper::assetDirectory() const
{
    // The path is built anew on each call, and the folder need not exist.
    return QDir(m_BaseDirectory.path() + QDir::separator() + m_AssetDirectoryName);
}

QString TAssetFileSystemHelper::assetFilePath(const QString& Name) const
{
    // Names come from the catalog or the folder listing; one that could point elsewhere is refused
    // here as well, whoever asks.
    if (!TAssetCatalog::isAcceptableFileName(Name))
    {
        throw std::runtime_error(QStringLiteral("Refused asset file name '%1'").arg(Name).toStdString());
    }
    // The name has already passed the check, so it is joined as a plain file name inside the asset
    // folder.
    return assetDirectory().filePath(Name);
}

void TAssetFileSystemHelper::removeFile(const QString& Name)
{
    m_pFileSystemHelper->deleteFile(assetFilePath(Name));
}

QDir TAssetFileSystemHelper::ensureAssetDirectory()
{
    return m_pFileSystemHelper->createDirectory(assetDirectory().path());
}

void TAssetFileSystemHelper::forEachAssetFile(const std::function<bool(const QString&)>& KeepFile)
{
    // Creating the folder first gives the listing something to walk even on a first run.
    const QDir Directory = ensureAssetDirectory();
    m_pFileSystemHelper->forEachFile(Directory.absolutePath(),
                                     [this, &KeepFile](const ::shared::TLocalFileInfo& File)
                                     {
                                         // Each rejected name is deleted through removeFile, so a
                                         // listed name that assetFilePath refuses throws from
                                         // inside this callback.
                                         if (!KeepFile(File.fileName()))
                                         {
                                             removeFile(File.fileName());
                                         }
                                     });
}

void TAssetFileSystemHelper::removeAsset(const TAsset& Asset)
{
    removeFile(Asset.m_File);
}

QByteArray TAssetFileSystemHelper::readFileAsByteArray(const TAsset& Asset)
{
    // Runs before the name check, so the folder is created even when the name is then refused.
    ensureAssetDirectory();
    return m_pFileSystemHelper->readFile(assetFilePath(Asset.m_File));
}

std::shared_ptr<::shared::TReadOnlyMemoryBlob> TAssetFileSystemHelper::readFile(const TAsset& Asset)
{
    ensureAssetDirectory();
    return m_pFileSystemHelper->readFileAsMemoryBlob(assetFilePath(Asset.m_File));
}

QString TAssetFileSystemHelper::writeAsset(const TAsset& Asset, const QByteArray& Bytes)
{
    ensureAssetDirectory();
    // The path is kept so that the caller learns where the bytes went.
    const QString Path = assetFilePath(Asset.m_File);
    m_pFileSystemHelper->writeFile(Path, Bytes);
    return Path;
}

} // namespace quelm::assets
