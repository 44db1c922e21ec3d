#pragma once

#include "appearances/appearancecategory.h"
#include "appearances/appearancemarketproperties.h"
#include "appearances/appearancetypespritesinfo.h"

#include <QColor>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
#include <set>
#include <utility>

namespace quelm::appearances
{

// The frame groups of a type in key order. A type has at most one group of each of the four
// keys, so they are held in place: tens of thousands of types are made at every load.
class TFrameGroupMap
{
public:
    using value_type = std::pair<qint32, TAppearanceTypeSpritesInfo>;
    using const_iterator = const value_type*;
    static constexpr std::size_t Capacity = 4;

    TFrameGroupMap() = default;
    TFrameGroupMap(const TFrameGroupMap& Other) { *this = Other; }
    TFrameGroupMap(TFrameGroupMap&& Other) noexcept { *this = std::move(Other); }
    TFrameGroupMap& operator=(const TFrameGroupMap& Other);
    TFrameGroupMap& operator=(TFrameGroupMap&& Other) noexcept;
    ~TFrameGroupMap() = default;

    const_iterator begin() const { return m_Entries.data(); }
    const_iterator end() const { return m_Entries.data() + m_Size; }
    std::size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    const_iterator find(qint32 Key) const;
    std::size_t count(qint32 Key) const { return find(Key) == end() ? 0 : 1; }

    // Inserts or replaces; throws std::length_error for a fifth key.
    void set(qint32 Key, TAppearanceTypeSpritesInfo Data);
    // The entry's copy that lets instances share its sprite infos. Made on first request from
    // whatever thread makes an instance: most types of a load are never shown.
    std::shared_ptr<const TAppearanceTypeSpritesInfo> shared(const_iterator Entry) const;
    // The same without a share of its ownership: valid while this map is neither changed nor
    // destroyed.
    const TAppearanceTypeSpritesInfo* sharedPointer(const_iterator Entry) const;

private:
    struct TSharedEntry
    {
        std::atomic<bool> m_Made{false};
        std::shared_ptr<const TAppearanceTypeSpritesInfo> m_pData;
    };

    // Takes the other entry's shared copy if it has one made.
    static void copyShared(TSharedEntry& Target, const TSharedEntry& Source);
    void clearShared(std::size_t Index);

    std::array<value_type, Capacity> m_Entries;
    mutable std::array<TSharedEntry, Capacity> m_Shared;
    std::size_t m_Size = 0;
};

// One object, outfit, effect or missile of the appearance data, as the client uses it.
class TAppearanceType
{
public:
    using ID = quint16;

    // Frame-group keys: object initial, outfit idle, outfit moving, any other group.
    static constexpr qint32 FrameGroupObjectInitial = 0;
    static constexpr qint32 FrameGroupOutfitIdle = 1;
    static constexpr qint32 FrameGroupOutfitMoving = 2;
    static constexpr qint32 FrameGroupOther = 3;

    TAppearanceType() = default;
    TAppearanceType(const TAppearanceType&) = default;
    TAppearanceType(TAppearanceType&&) noexcept = default;
    TAppearanceType& operator=(const TAppearanceType&) = default;
    TAppearanceType& operator=(TAppearanceType&&) noexcept = default;

    // A copy of the group's sprite data. Key 0 falls back to the idle group (key 1) when missing;
    // any other missing key throws std::invalid_argument "invalid frame group requested".
    TAppearanceTypeSpritesInfo frameGroup(qint32 Key) const;
    // Without a copy, for the hot paths; same rules as frameGroup.
    const TAppearanceTypeSpritesInfo& frameGroupReference(qint32 Key) const;
    std::set<qint32> frameGroupIds() const;
    const TFrameGroupMap& frameGroups() const { return m_FrameGroups; }
    // The same data shared by every instance of the type (same rules as frameGroup). Instances
    // only read it; whoever needs other data copies it first.
    std::shared_ptr<const TAppearanceTypeSpritesInfo> sharedFrameGroup(qint32 Key) const;
    // What sharedFrameGroup(FrameGroupObjectInitial) shares, without a share; null where it throws.
    const TAppearanceTypeSpritesInfo* sharedInitialGroupPointer() const
    {
        // The keys are in order: the initial group, or else the idle one, comes first.
        const auto First = m_FrameGroups.begin();
        return First != m_FrameGroups.end() &&
                       (First->first == FrameGroupObjectInitial || First->first == FrameGroupOutfitIdle)
                   ? m_FrameGroups.sharedPointer(First)
                   : nullptr;
    }
    void setFrameGroup(qint32 Key, const TAppearanceTypeSpritesInfo& Data);

    bool isLiquid() const { return m_Liquidpool || m_Liquidcontainer; }
    bool isAnimated() const;
    std::shared_ptr<const market::TAppearanceMarketProperties> marketProperties() const
    {
        return m_pMarketProperties;
    }

    // Gives an empty type frame group 0 and an outfit both idle and moving groups; returns the
    // completed copy and leaves this record as a default type.
    TAppearanceType completeFrameGroups();
    // The same completion, kept in this record.
    void completeFrameGroupsInPlace();

    ID m_ID = 0;
    EAppearanceCategory m_Category = EAppearanceCategory::Objects;
    bool m_Bank = false;
    quint16 m_Waypoints = 0;
    bool m_Clip = false;
    bool m_Bottom = false;
    bool m_Top = false;
    bool m_Container = false;
    bool m_Cumulative = false;
    bool m_Forceuse = false;
    bool m_Multiuse = false;
    bool m_Write = false;
    bool m_WriteOnce = false;
    bool m_Wrap = false;
    bool m_Unwrap = false;
    bool m_Topeffect = false;
    bool m_Liquidpool = false;
    bool m_Liquidcontainer = false;
    bool m_Unpass = false;
    bool m_Unmove = false;
    bool m_Unsight = false;
    bool m_Avoid = false;
    bool m_NoMovementAnimation = false;
    bool m_Take = false;
    bool m_Hang = false;
    // HOOK_TYPE: 1 south, 2 east; 0 none
    qint32 m_HookDirection = 0;
    bool m_Rotate = false;
    quint8 m_LightBrightness = 0;
    QColor m_LightColor;
    bool m_DontHide = false;
    bool m_Translucent = false;
    quint8 m_Elevation = 0;
    qint32 m_ShiftX = 0;
    qint32 m_ShiftY = 0;
    bool m_LyingObject = false;
    QColor m_AutomapColor;
    qint32 m_LenshelpID = 0;
    bool m_Fullbank = false;
    bool m_IgnoreLook = false;
    bool m_HasClothes = false;
    quint16 m_ClothesSlot = 0;
    bool m_HasDefaultAction = false;
    qint32 m_DefaultAction = 0;
    bool m_Usable = false;
    std::shared_ptr<const market::TAppearanceMarketProperties> m_pMarketProperties;
    bool m_Opaque = true;

private:
    TFrameGroupMap::const_iterator findFrameGroup(qint32 Key) const;

    TFrameGroupMap m_FrameGroups;
};

} // namespace quelm::appearances
