/*
 * Builds a TAppearanceType from one protobuf Appearance entry. It copies the id, the caller's
 * category and each flag, and turns the automap and light colours through eightBitColor. Each
 * frame group's sprite info goes through convertSpriteInfo and is stored under a key taken from
 * the group's fixed kind. Market properties are attached only when the entry trades as itself, and
 * a lenshelp id only inside a fixed range. completeFrameGroupsInPlace runs last, after every group
 * has been set.
 */
#include "appearances/convertappearancetype.h"

#include "appearances/convertspriteinfo.h"
#include "shared/colorrules.h"

#include "quelmprotobuf/appearances.pb.h"

#include <stdexcept>

namespace quelm::appearances
{

namespace
{

// Inclusive range of lenshelp ids that are kept; for example 1112 is stored while 1113 leaves
// m_LenshelpID at its default.
constexpr quint32 FirstLenshelpID = 1100;
constexpr quint32 LastLenshelpID = 1112;

// Any group that is not idle, moving or initial, including one with the field unset, gets
// FrameGroupOther, so several such groups are stored under the same key.
qint32 frameGroupKey(const protobuf::appearances::FrameGroup& Group)
{
    switch (Group.fixed_frame_group())
    {
    case protobuf::appearances::FIXED_FRAME_GROUP_OUTFIT_IDLE:
        return TAppearanceType::FrameGroupOutfitIdle;
    case protobuf::appearances::FIXED_FRAME_GROUP_OUTFIT_MOVING:
        return TAppearanceType::FrameGroupOutfitMoving;
    case protobuf::appearances::FIXED_FRAME_GROUP_OBJECT_INITIAL:
        return TAppearanceType::FrameGroupObjectInitial;
    default:
        return TAppearanceType::FrameGroupOther;
    }
}

// Accepts only 1 to 23 and casts the number straight to EMarketCategory, so both enums must share
// that numbering; 0 or 24 throws and aborts the whole conversion.
market::EMarketCategory marketCategory(protobuf::shared::ITEM_CATEGORY Category)
{
    const int Value = int(Category);
    if (Value < 1 || Value > 23)
    {
        throw std::runtime_error("unhandled enum value");
    }
    return market::EMarketCategory(Value);
}

// Accepts 0 to 4 and returns the number itself as a byte; any other value throws.
quint8 profession(protobuf::shared::PLAYER_PROFESSION Profession)
{
    const int Value = int(Profession);
    if (Value < 0 || Value > 4)
    {
        throw std::runtime_error("unhandled enum value");
    }
    return quint8(Value);
}

std::shared_ptr<const market::TAppearanceMarketProperties>
marketProperties(const protobuf::appearances::AppearanceFlagMarket& Market)
{
    // Filled through a mutable object, then handed out as a pointer to const.
    auto pProperties = std::make_shared<market::TAppearanceMarketProperties>();
    pProperties->m_Name = QString::fromStdString(Market.name());
    pProperties->m_Category = marketCategory(Market.category());
    pProperties->m_ShowAsObjectID = quint16(Market.show_as_object_id());
    pProperties->m_MinimumLevel = quint16(Market.minimum_level());
    // The repeated field yields plain ints, so each is cast back to the enum before profession
    // checks its range.
    for (const int Profession : Market.restrict_to_profession())
    {
        pProperties->m_Professions.push_back(profession(protobuf::shared::PLAYER_PROFESSION(Profession)));
    }
    return pProperties;
}

} // namespace

TAppearanceType convertAppearanceType(EAppearanceCategory Category,
                                      const protobuf::appearances::Appearance& Appearance,
                                      const sprites::TSpritesheetsMetadataManager& MetadataManager)
{
    TAppearanceType Type;
    Type.m_ID = quint16(Appearance.id());
    Type.m_Category = Category;

    const auto& Flags = Appearance.flags();
    // m_Bank records only whether the bank message is present; the waypoints read on the next line
    // still runs without it and gives the protobuf default 0.
    Type.m_Bank = Flags.has_bank();
    Type.m_Waypoints = quint16(Flags.bank().waypoints());
    Type.m_Clip = Flags.clip();
    Type.m_Bottom = Flags.bottom();
    Type.m_Top = Flags.top();
    Type.m_Container = Flags.container();
    Type.m_Cumulative = Flags.cumulative();
    Type.m_Forceuse = Flags.forceuse();
    Type.m_Multiuse = Flags.multiuse();
    Type.m_Write = Flags.has_write();
    Type.m_WriteOnce = Flags.has_write_once();
    Type.m_Wrap = Flags.has_wrap();
    Type.m_Unwrap = Flags.has_unwrap();
    Type.m_Topeffect = Flags.topeffect();
    Type.m_Liquidpool = Flags.liquidpool();
    Type.m_Liquidcontainer = Flags.liquidcontainer();
    Type.m_Unpass = Flags.unpass();
    Type.m_Unmove = Flags.unmove();
    Type.m_Unsight = Flags.unsight();
    Type.m_Avoid = Flags.avoid();
    Type.m_NoMovementAnimation = Flags.no_movement_animation();
    Type.m_Take = Flags.take();
    Type.m_Hang = Flags.hang();
    Type.m_Rotate = Flags.rotate();
    Type.m_DontHide = Flags.dont_hide();
    Type.m_Translucent = Flags.translucent();
    // Height and shift are read without a presence check, so a missing message gives 0.
    Type.m_Elevation = quint8(Flags.height().elevation());
    Type.m_ShiftX = qint32(Flags.shift().x());
    Type.m_ShiftY = qint32(Flags.shift().y());
    Type.m_LyingObject = Flags.lying_object();
    Type.m_Fullbank = Flags.fullbank();
    Type.m_IgnoreLook = Flags.ignore_look();
    Type.m_Usable = Flags.usable();

    // Without an automap or light message the colour fields keep whatever TAppearanceType starts
    // them with.
    if (Flags.has_automap())
    {
        Type.m_AutomapColor = ::shared::eightBitColor(quint8(Flags.automap().color()));
    }
    // A missing hook message gives direction 0.
    Type.m_HookDirection = Flags.has_hook() ? qint32(Flags.hook().direction()) : 0;
    if (Flags.has_clothes())
    {
        Type.m_HasClothes = true;
        Type.m_ClothesSlot = quint16(Flags.clothes().slot());
    }
    if (Flags.has_light())
    {
        Type.m_LightBrightness = quint8(Flags.light().brightness());
        Type.m_LightColor = ::shared::eightBitColor(quint8(Flags.light().color()));
    }
    if (Flags.has_default_action())
    {
        Type.m_HasDefaultAction = true;
        Type.m_DefaultAction = qint32(Flags.default_action().action());
    }

    // A group whose sprite data is not consistent is replaced by the default group data instead of
    // failing the load.
    for (const auto& Group : Appearance.frame_group())
    {
        TAppearanceTypeSpritesInfo Data = convertSpriteInfo(Group.sprite_info(), MetadataManager);
        if (!Data.isConsistent())
        {
            Data = TAppearanceTypeSpritesInfo::defaultFrameGroupData();
        }
        // m_Opaque can only turn from true to false here: it ends true only if it started true and
        // every group is opaque.
        Type.m_Opaque = Type.m_Opaque && Data.isOpaque();
        Type.setFrameGroup(frameGroupKey(Group), Data);
    }

    // Market data is kept only when trade_as_object_id equals the entry's own id; an entry that
    // trades as another id gets none.
    if (Flags.has_market() && Flags.market().trade_as_object_id() == Appearance.id())
    {
        Type.m_pMarketProperties = marketProperties(Flags.market());
    }

    if (Flags.has_lenshelp() && Flags.lenshelp().id() >= FirstLenshelpID &&
        Flags.lenshelp().id() <= LastLenshelpID)
    {
        Type.m_LenshelpID = qint32(Flags.lenshelp().id());
    }

    // Runs once every group is in place, as the last step before the type is returned.
    Type.completeFrameGroupsInPlace();
    return Type;
}

} // namespace quelm::appearances
