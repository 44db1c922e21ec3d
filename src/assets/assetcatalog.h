#pragma once

#include "assets/asset.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace quelm::assets
{

// The list of asset files read from "catalog-content.json", in load order.
class TAssetCatalog
{
public:
    // More entries than this are refused: the catalog is outside input.
    static constexpr int MaximumNumberOfEntries = 100000;

    virtual ~TAssetCatalog() = default;

    // Reads the document; the catalog is valid only when every entry is valid and no file is
    // named twice. Returns the valid flag.
    bool fromJsonDocument(const QJsonDocument& Document);

    const std::vector<TAsset>& assets() const { return m_Assets; }
    bool isValid() const { return m_Valid; }

    // The code of a catalog "type" text; 0 for any unknown text (exact, case-sensitive).
    static EAssetType typeFromName(const QString& Name);
    // A plain file name inside the asset folder: not empty, no folder part, no "..", not absolute.
    static bool isAcceptableFileName(const QString& File);

protected:
    virtual void readEntryDetails(TAsset& Asset, const QJsonObject& Entry);

private:
    static void readEntry(TAsset& Asset, const QJsonObject& Entry);

    std::vector<TAsset> m_Assets;
    bool m_Valid = false;
};

} // namespace quelm::assets
