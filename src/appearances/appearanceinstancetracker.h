#pragma once

#include "appearances/appearancecategory.h"
#include "sprites/spritesheettypes.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace quelm::sprites
{
class TAppearanceTypeSpritesheetMapping;
}

namespace quelm::appearances
{

class TAppearanceType;
class TAppearanceTypeSpritesInfo;

// Counts the live instances of every type and asks for a type's sheets as soon as its first
// instance appears, so that they are decoded before they are drawn.
class TAppearanceInstanceTracker : public QObject
{
    Q_OBJECT

public:
    explicit TAppearanceInstanceTracker(std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> pMapping,
                                        QObject* pParent = nullptr);
    ~TAppearanceInstanceTracker() override;

    void appearanceInstanceCreated(const TAppearanceType& Type);
    // The same, returning the type's count (null for a category outside the four), which stays
    // valid after the tracker is gone for as long as it is above zero: the instance gives it back
    // through instanceGone. While a count is returned and held, the type's shared initial group
    // (sharedInitialGroupPointer) is kept alive too, so that the instance need not share it.
    std::atomic<qint32>* countInstance(const TAppearanceType& Type);
    static void instanceGone(std::atomic<qint32>& Count, EAppearanceCategory Category, quint16 ID);
    // Gives back a count taken with appearanceInstanceCreated (never one an instance holds).
    void appearanceInstanceDestroyed(const TAppearanceType& Type);
    // The same by key: an instance may outlive the type it was made from (a session's storages
    // can be released after the appearance data or the factory's fallback types).
    void appearanceInstanceDestroyed(EAppearanceCategory Category, quint16 ID);
    // Asks for the sheets of the types, each sheet once, in sorted order.
    void requestSpritesheetsOfAppearanceTypes(const std::unordered_set<const TAppearanceType*>& Types);

    qint32 instanceCount(EAppearanceCategory Category, quint16 ID) const;
    qint32 spritesheetCount(const sprites::TSpritesheetID& ID) const;

signals:
    void loadSpritesheetWithID(const quelm::sprites::TSpritesheetID& SpritesheetID);

private:
    // The sheets of one type as the mapping had them when they were last looked up, so that a
    // type's first instance asks for them without a look-up or a lock.
    struct TTypeSheets
    {
        quint64 m_MappingRevision = 0;
        std::vector<sprites::TSpritesheetID> m_Sheets;
    };
    struct TTypeCount
    {
        std::atomic<qint32> m_Instances;
        // Null until the type's first instance; replaced when the mapping has changed since.
        std::atomic<const TTypeSheets*> m_pSheets;
        // The initial group kept last for the type (one of m_KeptGroups).
        std::atomic<const TAppearanceTypeSpritesInfo*> m_pKeptGroup;
    };

    // The count of every id of the four categories, in pages of 256 ids made on first use, so that
    // counting an instance is one atomic step without a lock.
    static constexpr std::size_t CategoryCount = 4;
    static constexpr std::size_t PageSize = 256;
    static constexpr std::size_t PagesPerCategory = 65536 / PageSize;
    using TCountPage = std::array<TTypeCount, PageSize>;

    // Null for a category outside the four.
    TTypeCount* typeCount(EAppearanceCategory Category, quint16 ID, bool Create) const;
    const TTypeSheets& currentSheets(TTypeCount& Count, EAppearanceCategory Category, quint16 ID);
    void keepInitialGroup(TTypeCount& Count, const TAppearanceType& Type);

    mutable std::array<std::array<std::atomic<TCountPage*>, PagesPerCategory>, CategoryCount> m_CountPages{};
    mutable std::vector<std::unique_ptr<TCountPage>> m_OwnedCountPages;
    mutable std::mutex m_CountPagesMutex;
    // A sheet set that went out of date is kept: other threads may still be reading it. They grow
    // only with the types shown and the times the sheets are mapped.
    std::vector<std::unique_ptr<const TTypeSheets>> m_OwnedTypeSheets;
    // Every initial group an instance was counted with; outlives the tracker while counts are held.
    std::vector<std::shared_ptr<const TAppearanceTypeSpritesInfo>> m_KeptGroups;
    std::mutex m_TypeSheetsMutex;
    std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> m_pMapping;
};

} // namespace quelm::appearances
