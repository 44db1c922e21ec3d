#pragma once

#include "assets/asset.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <functional>
#include <memory>

namespace shared
{
class TFileSystemHelper;
class TReadOnlyMemoryBlob;
} // namespace shared

namespace quelm::assets
{

// The asset folder "<base>/<name>" and the reading and writing of its files.
class TAssetFileSystemHelper
{
public:
    TAssetFileSystemHelper(const QDir& BaseDirectory, const QString& AssetDirectoryName,
                           std::shared_ptr<::shared::TFileSystemHelper> pFileSystemHelper);
    virtual ~TAssetFileSystemHelper() = default;

    virtual QDir baseDirectory() const;
    virtual QDir assetDirectory() const;
    virtual void removeFile(const QString& Name);
    // Creates the asset folder when it is missing.
    virtual QDir ensureAssetDirectory();
    // Removes every file of the asset folder whose name the function rejects.
    virtual void forEachAssetFile(const std::function<bool(const QString&)>& KeepFile);
    virtual void removeAsset(const TAsset& Asset);
    virtual QByteArray readFileAsByteArray(const TAsset& Asset);
    // A name ending in ".lzma", or a missing file whose name with ".lzma" exists, is unpacked.
    virtual std::shared_ptr<::shared::TReadOnlyMemoryBlob> readFile(const TAsset& Asset);
    // Returns the path written.
    virtual QString writeAsset(const TAsset& Asset, const QByteArray& Bytes);

private:
    QString assetFilePath(const QString& Name) const;

    QDir m_BaseDirectory;
    QString m_AssetDirectoryName;
    std::shared_ptr<::shared::TFileSystemHelper> m_pFileSystemHelper;
};

} // namespace quelm::assets
