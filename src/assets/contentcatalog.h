#pragma once

#include "assets/assetcatalog.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <memory>

namespace quelm::assets
{

// The catalog of the game content: also collects the sheet metadata and the appearances version.
class TContentCatalog : public TAssetCatalog
{
public:
    TContentCatalog();

    std::shared_ptr<sprites::TSpritesheetsMetadataManager> spritesheetsMetadataManager() const
    {
        return m_pSpritesheetsMetadataManager;
    }
    qint32 appearancesVersion() const { return m_AppearancesVersion; }

protected:
    // Throws std::invalid_argument "Spritesheet already stored" for a sheet named twice.
    void readEntryDetails(TAsset& Asset, const QJsonObject& Entry) override;

private:
    void readSpritesheetEntry(const TAsset& Asset, const QJsonObject& Entry);
    void readAppearancesEntry(const QJsonObject& Entry);

    std::shared_ptr<sprites::TSpritesheetsMetadataManager> m_pSpritesheetsMetadataManager;
    qint32 m_AppearancesVersion = 0;
};

} // namespace quelm::assets
