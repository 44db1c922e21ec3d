#pragma once

#include "appearances/appearancecategory.h"
#include "sprites/spritesheettypes.h"

#include <QObject>

#include <array>
#include <atomic>
#include <map>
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

// Counts the live instances of every type and asks for a type's sheets as soon as its first
// instance appears, so that they are decoded before they are drawn.
class TAppearanceInstanceTracker : public QObject
{
    Q_OBJECT

public:
    explicit TAppearanceInstanceTracker(std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> pMapping,
                                        QObject* pParent = nullptr);

    void appearanceInstanceCreated(const TAppearanceType& Type);
    void appearanceInstanceDestroyed(const TAppearanceType& Type);
    // The same by key: an instance may outlive the type it was made from (a session's storages
    // can be released after the appearance data or the factory's fallback types).
    void appearanceInstanceDestroyed(EAppearanceCategory Category, quint16 ID);
    // Asks for the sheets of the types, each sheet once, in sorted order.
    void requestSpritesheetsOfAppearanceTypes(const std::unordered_set<const TAppearanceType*>& Types);

    qint32 instanceCount(EAppearanceCategory Category, quint16 ID) const;
    qint32 spritesheetCount(const sprites::TSpritesheetID& ID) const;

signals:
    void loadSpritesheetWithID(quelm::sprites::TSpritesheetID SpritesheetID);

private:
    // The count of every id of the four categories, in pages of 256 ids made on first use, so that
    // counting an instance is one atomic step without a lock.
    static constexpr std::size_t CategoryCount = 4;
    static constexpr std::size_t PageSize = 256;
    static constexpr std::size_t PagesPerCategory = 65536 / PageSize;
    using TCountPage = std::array<std::atomic<qint32>, PageSize>;

    // Null for a category outside the four.
    std::atomic<qint32>* instanceCounter(EAppearanceCategory Category, quint16 ID, bool Create) const;

    mutable std::array<std::array<std::atomic<TCountPage*>, PagesPerCategory>, CategoryCount> m_CountPages{};
    mutable std::vector<std::unique_ptr<TCountPage>> m_OwnedCountPages;
    mutable std::mutex m_CountPagesMutex;
    std::map<sprites::TSpritesheetID, qint32> m_SpritesheetCounts;
    mutable std::mutex m_SpritesheetCountsMutex;
    std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> m_pMapping;
};

} // namespace quelm::appearances
