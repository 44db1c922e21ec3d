#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace quelm::assets
{

// The kind of an asset file; the catalog's "type" text names the first four.
enum class EAssetType : qint32
{
    Unknown = 0,
    Sprite = 1,
    Appearances = 2,
    Client = 3,
    Updater = 4,
    Catalog = 5,
};

// One asset file of the catalog.
class TAsset
{
public:
    TAsset() = default;
    TAsset(EAssetType Type, const QString& File, bool Valid);
    virtual ~TAsset() = default;
    TAsset(const TAsset&) = default;
    TAsset& operator=(const TAsset&) = default;

    EAssetType m_Type = EAssetType::Unknown;
    // Relative to the asset folder.
    QString m_File;
    bool m_Valid = false;
};

} // namespace quelm::assets

Q_DECLARE_METATYPE(quelm::assets::TAsset)
