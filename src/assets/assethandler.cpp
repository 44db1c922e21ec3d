/*
 * Routes incoming asset files by type. Sprite files go to the sheet manager as compressed sheets.
 * The appearance data is loaded with the most recent sheet metadata and then mapped to the sheets.
 * Every other type is dropped. handleSpritesheetMetadata must therefore have run before the
 * appearance file arrives, or handling it throws.
 */
#include "assets/assethandler.h"

#include "appearances/appearancesmanager.h"
#include "shared/readonlymemoryblob.h"
#include "sprites/spritesheetmanager.h"

#include <stdexcept>

namespace quelm::assets
{

TAssetHandler::TAssetHandler(std::shared_ptr<sprites::TSpritesheetManager> pSpritesheetManager,
                             std::shared_ptr<appearances::TAppearancesManager> pAppearancesManager,
                             QObject* pParent)
    : QObject(pParent), m_pSpritesheetManager(std::move(pSpritesheetManager)),
      m_pAppearancesManager(std::move(pAppearancesManager))
{
    // Both managers are used later with no null check, so a missing one fails construction.
    if (!m_pSpritesheetManager || !m_pAppearancesManager)
    {
        throw std::invalid_argument("TAssetHandler needs a sprite sheet manager and an appearances manager");
    }
}

void TAssetHandler::handleAssetData(TAsset Asset, std::shared_ptr<::shared::TReadOnlyMemoryBlob> pData)
{
    if (!pData)
    {
        // A null blob throws for every asset type, even the types that are dropped below.
        throw std::runtime_error("pData == nullptr");
    }
    switch (Asset.m_Type)
    {
    case EAssetType::Sprite:
        m_pSpritesheetManager->addCompressedSpritesheet(Asset.m_File, pData);
        break;
    case EAssetType::Appearances:
        if (!m_pSpritesheetsMetadataManager)
        {
            throw std::runtime_error("m_pSpritesheetsMetadataManager == nullptr");
        }
        // Loading and mapping use the same metadata manager, the one most recently passed to
        // handleSpritesheetMetadata.
        m_pAppearancesManager->loadAppearances(pData->data(), m_pSpritesheetsMetadataManager);
        m_pAppearancesManager->mapSpritesheets(m_pSpritesheetsMetadataManager);
        break;
    // Catalog, client, updater and unknown assets are accepted and ignored.
    default:
        break;
    }
}

void TAssetHandler::handleSpritesheetMetadata(
    sprites::TSpritesheetsMetadataManager::Pointer pSpritesheetsMetadataManager)
{
    // A later call replaces the metadata, and only appearance data handled after it uses the new
    // one.
    m_pSpritesheetsMetadataManager = std::move(pSpritesheetsMetadataManager);
}

} // namespace quelm::assets
