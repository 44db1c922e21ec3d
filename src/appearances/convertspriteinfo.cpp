#include "appearances/convertspriteinfo.h"

#include "shared/imagestripcellrect.h"
#include "sprites/spritelayout.h"
#include "sprites/spritesheetsmetadatamanager.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QVarLengthArray>

#include <algorithm>

namespace quelm::appearances
{

namespace
{

animation::TAnimationStaticData convertAnimation(const protobuf::appearances::SpriteAnimation& Animation)
{
    animation::TAnimationStaticData Data;
    Data.setDefaultStartPhase(Animation.default_start_phase());
    Data.setSynchronized(Animation.synchronized());
    // A synchronized animation never starts at a random phase.
    Data.setRandomStartPhase(!Animation.synchronized() && Animation.random_start_phase());
    switch (Animation.loop_type())
    {
    case protobuf::shared::ANIMATION_LOOP_TYPE_COUNTED:
        Data.setLoopType(animation::TAnimationStaticData::ELoopType::Counted);
        Data.setLoopCount(Animation.loop_count());
        break;
    case protobuf::shared::ANIMATION_LOOP_TYPE_PINGPONG:
        Data.setLoopType(animation::TAnimationStaticData::ELoopType::PingPong);
        break;
    default:
        Data.setLoopType(animation::TAnimationStaticData::ELoopType::Infinite);
        break;
    }
    for (const auto& Phase : Animation.sprite_phase())
    {
        // A reversed range in the file is read as its ordered form instead of breaking the load.
        const qint64 Minimum = std::min(Phase.duration_min(), Phase.duration_max());
        const qint64 Maximum = std::max(Phase.duration_min(), Phase.duration_max());
        Data.addPhase(animation::TPhaseDurationRange(Minimum, Maximum));
    }
    return Data;
}

} // namespace

TAppearanceTypeSpritesInfo convertSpriteInfo(const protobuf::appearances::SpriteInfo& SpriteInfo,
                                             const sprites::TSpritesheetsMetadataManager& MetadataManager)
{
    TAppearanceTypeSpritesInfo Data;
    Data.setPattern(SpriteInfo.pattern_width(), SpriteInfo.pattern_height(), SpriteInfo.pattern_depth(),
                    SpriteInfo.layers());

    std::vector<sprites::TSpriteFromSpritesheetInfo> Sprites;
    Sprites.reserve(std::size_t(SpriteInfo.sprite_id_size()));
    qint32 FirstSpriteLayout = -1;
    for (const quint32 SpriteID : SpriteInfo.sprite_id())
    {
        const sprites::TSpritesheetMetadata& Sheet = MetadataManager.spritesheetRecordOfSprite(SpriteID);
        if (FirstSpriteLayout < 0)
        {
            FirstSpriteLayout = Sheet.m_Layout;
        }
        const QRect Rectangle =
            Sheet.m_Name == sprites::TSpritesheetsMetadataManager::InvalidSpritesheetID
                ? QRect()
                : ::shared::imageStripCellRect(SpriteID, Sheet.m_FirstSpriteID, Sheet.m_Layout);
        Sprites.emplace_back(SpriteID, Sheet.m_Name, Rectangle);
    }
    Data.setSpriteRecords(std::move(Sprites));

    if (SpriteInfo.has_animation())
    {
        Data.setAnimation(convertAnimation(SpriteInfo.animation()));
    }

    // Without boxes in the data the whole sprite counts: a sprite larger than one field holds its
    // picture towards the bottom right, which a box of one field at the top left would cut away.
    QRect DefaultBox = FirstSpriteLayout < 0
                           ? QRect(0, 0, 32, 32)
                           : QRect(QPoint(0, 0), sprites::spriteSizeForLayout(FirstSpriteLayout));
    if (SpriteInfo.has_bounding_square())
    {
        const QSize SpriteSize =
            FirstSpriteLayout < 0 ? QSize(64, 64) : sprites::spriteSizeForLayout(FirstSpriteLayout);
        const int Width = int(std::min<quint32>(quint32(SpriteSize.width()), SpriteInfo.bounding_square()));
        const int Height = int(std::min<quint32>(quint32(SpriteSize.height()), SpriteInfo.bounding_square()));
        DefaultBox = QRect(SpriteSize.width() - Width, SpriteSize.height() - Height, Width, Height);
    }

    // One box per direction; the pattern width is only trusted up to the number of sprites, since
    // consistent data never has more directions than sprites.
    const std::size_t Directions =
        std::min<std::size_t>(SpriteInfo.pattern_width(), std::max<std::size_t>(Data.numberOfSprites(), 1));
    QVarLengthArray<QRect, 8> Boxes;
    for (const auto& Box : SpriteInfo.bounding_box_per_direction())
    {
        Boxes.push_back(QRect(int(Box.x()), int(Box.y()), int(Box.width()), int(Box.height())));
    }
    while (std::size_t(Boxes.size()) < Directions)
    {
        Boxes.push_back(DefaultBox);
    }
    Data.setBoundingBoxes(Boxes.constData(), std::size_t(Boxes.size()));
    Data.setOpaque(SpriteInfo.is_opaque());
    return Data;
}

} // namespace quelm::appearances
