/*
 * Reads the per-entry details that the asset catalog hands over. Sprite entries register their
 * file, sprite ID range and layout with the sheet metadata manager, and the appearances entry sets
 * the version; entries of other types carry nothing read here. The manager is created once in the
 * constructor and handed out as a shared pointer, so every holder sees sheets that are added
 * later.
 */
#include "assets/contentcatalog.h"

#include "shared/jsonobjectvalidator.h"

namespace quelm::assets
{

TContentCatalog::TContentCatalog()
    : m_pSpritesheetsMetadataManager(std::make_shared<sprites::TSpritesheetsMetadataManager>())
{
}

void TContentCatalog::readEntryDetails(TAsset& Asset, const QJsonObject& Entry)
{
    switch (Asset.m_Type)
    {
    case EAssetType::Sprite:
        readSpritesheetEntry(Asset, Entry);
        break;
    case EAssetType::Appearances:
        readAppearancesEntry(Entry);
        break;
    default:
        break;
    }
}

void TContentCatalog::readSpritesheetEntry(const TAsset& Asset, const QJsonObject& Entry)
{
    const ::shared::TJsonObjectValidator Validator(Entry);
    // An entry that lacks any of the three integers is skipped silently, and no sheet is
    // registered for its file.
    if (!Validator.member(QStringLiteral("spritetype")).isInteger().isValid() ||
        !Validator.member(QStringLiteral("firstspriteid")).isInteger().isValid() ||
        !Validator.member(QStringLiteral("lastspriteid")).isInteger().isValid())
    {
        return;
    }
    const qint32 Layout = Entry.value(QStringLiteral("spritetype")).toInt();
    const qint32 FirstSpriteID = Entry.value(QStringLiteral("firstspriteid")).toInt();
    const qint32 LastSpriteID = Entry.value(QStringLiteral("lastspriteid")).toInt();
    // A range or layout that no sheet can have is treated like missing metadata: the sheet's
    // sprites then resolve to no sheet instead of to cells outside the image.
    if (Layout < 0 || Layout > 3 || FirstSpriteID < 0 || LastSpriteID < FirstSpriteID)
    {
        return;
    }
    // The casts to unsigned come after the range check, so both IDs are non-negative here. A file
    // that is registered twice makes addSpritesheet throw std::invalid_argument, and that
    // exception leaves this method.
    m_pSpritesheetsMetadataManager->addSpritesheet(Asset.m_File, quint32(FirstSpriteID),
                                                   quint32(LastSpriteID), Layout);
}

void TContentCatalog::readAppearancesEntry(const QJsonObject& Entry)
{
    const ::shared::TJsonObjectValidator Validator(Entry);
    // Without an integer version, the previous value stays in place; it is 0 by default.
    if (Validator.member(QStringLiteral("version")).isInteger().isValid())
    {
        m_AppearancesVersion = qint32(Entry.value(QStringLiteral("version")).toInt());
    }
}

} // namespace quelm::assets
