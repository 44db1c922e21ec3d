#pragma once

#include "assets/asset.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include <QObject>

#include <memory>

namespace shared
{
class TReadOnlyMemoryBlob;
}

namespace quelm::sprites
{
class TSpritesheetManager;
}

namespace quelm::appearances
{
class TAppearancesManager;
}

namespace quelm::assets
{

// Routes each asset file to its consumer: sheets to the sheet manager, the appearance data to
// the appearances manager.
class TAssetHandler : public QObject
{
    Q_OBJECT

public:
    TAssetHandler(std::shared_ptr<sprites::TSpritesheetManager> pSpritesheetManager,
                  std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
                  QObject* pParent = nullptr);

public slots:
    // Throws std::runtime_error "m_pSpritesheetsMetadataManager == nullptr" for appearance data that
    // arrives before the sheet metadata; the load errors of the appearances manager pass through.
    virtual void handleAssetData(quelm::assets::TAsset Asset,
                                 std::shared_ptr<::shared::TReadOnlyMemoryBlob> pData);
    virtual void handleSpritesheetMetadata(
        quelm::sprites::TSpritesheetsMetadataManager::Pointer pSpritesheetsMetadataManager);

private:
    std::shared_ptr<sprites::TSpritesheetManager> m_pSpritesheetManager;
    std::shared_ptr<appearances::TAppearancesManager> m_pAppearancesManager;
    sprites::TSpritesMetadataManagerPointer m_pSpritesheetsMetadataManager;
};

} // namespace quelm::assets
