/*
 * Builds in-memory sprite data from the asset generator for renderer tests. The constructor
 * registers each generated sheet's file, ID range and layout in the metadata manager, which the
 * frame-group and plain-sprite lookups then depend on. addSpritesheetsTo hands the packed sheets
 * to a sprite-sheet manager as LZMA blobs. The lookups convert generated appearance data into
 * sprite info that refers to those sheets by name.
 */
#include "generatedspritedata.h"

#include "appearances/convertspriteinfo.h"
#include "appearances/spritesheetappearanceinstancespriteinfo.h"
#include "shared/imagestripcellrect.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "sprites/spritefromspritesheetinfo.h"
#include "sprites/spritesheetmanager.h"

#include "quelmprotobuf/appearances.pb.h"

#include <stdexcept>

namespace quelm::test
{

namespace
{
// Scans in order and converts frame group 0 of the first appearance with this ID that has any
// frame group. Throws std::invalid_argument if no appearance matches.
std::shared_ptr<appearances::TAppearanceTypeSpritesInfo>
frameGroupOf(const google::protobuf::RepeatedPtrField<protobuf::appearances::Appearance>& Appearances,
             quint32 ID, const sprites::TSpritesheetsMetadataManager& Metadata)
{
    for (const auto& Appearance : Appearances)
    {
        if (Appearance.id() == ID && Appearance.frame_group_size() > 0)
        {
            return std::make_shared<appearances::TAppearanceTypeSpritesInfo>(
                appearances::convertSpriteInfo(Appearance.frame_group(0).sprite_info(), Metadata));
        }
    }
    throw std::invalid_argument("no such generated appearance");
}
} // namespace

TGeneratedSpriteData::TGeneratedSpriteData()
{
    for (const auto& Sheet : m_Generator.spritesheets())
    {
        m_Metadata.addSpritesheet(Sheet.m_File, Sheet.m_FirstSpriteID, Sheet.m_LastSpriteID, Sheet.m_Layout);
    }
}

void TGeneratedSpriteData::addSpritesheetsTo(sprites::TSpritesheetManager& Manager) const
{
    // An indexed loop is used because packedSpritesheet takes the sheet's position in
    // spritesheets().
    for (std::size_t Index = 0; Index < m_Generator.spritesheets().size(); ++Index)
    {
        Manager.addCompressedSpritesheet(m_Generator.spritesheets()[Index].m_File,
                                         std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(
                                             m_Generator.packedSpritesheet(Index)));
    }
}

std::shared_ptr<appearances::TAppearanceTypeSpritesInfo>
TGeneratedSpriteData::outfitFrameGroup(quint16 OutfitID) const
{
    return frameGroupOf(m_Generator.appearances().outfit(), OutfitID, m_Metadata);
}

std::shared_ptr<appearances::TAppearanceTypeSpritesInfo>
TGeneratedSpriteData::objectFrameGroup(quint16 ObjectID) const
{
    return frameGroupOf(m_Generator.appearances().object(), ObjectID, m_Metadata);
}

appearances::TSpriteInfoPointer TGeneratedSpriteData::plainSpriteInfo(quint32 SpriteID) const
{
    const sprites::TSpritesheetMetadata Sheet = m_Metadata.spritesheetOfSprite(SpriteID);
    // The cell is located from the sprite's offset from the sheet's first ID, under the sheet's
    // layout.
    const QRect Rectangle = ::shared::imageStripCellRect(SpriteID, Sheet.m_FirstSpriteID, Sheet.m_Layout);
    return std::make_shared<appearances::TSpritesheetAppearanceInstanceSpriteInfo>(
        std::make_shared<sprites::TSpriteFromSpritesheetInfo>(SpriteID, Sheet.m_Name, Rectangle),
        QRect(QPoint(), Rectangle.size()));
}

QColor TGeneratedSpriteData::fillColor(quint32 SpriteID)
{
    // The hue steps 47 degrees per ID modulo 360, with fixed saturation 150 and value 240. For
    // example, ID 10 gives 470 % 360 = 110.
    return QColor::fromHsv(int((SpriteID * 47) % 360), 150, 240);
}

} // namespace quelm::test
