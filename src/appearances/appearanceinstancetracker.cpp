#include "appearances/appearanceinstancetracker.h"

#include "appearances/appearancetype.h"
#include "appearances/appearancetypespritesheetmapping.h"

#include <QtDebug>

#include <set>
#include <stdexcept>

namespace quelm::appearances
{

TAppearanceInstanceTracker::TAppearanceInstanceTracker(
    std::shared_ptr<sprites::TAppearanceTypeSpritesheetMapping> pMapping, QObject* pParent)
    : QObject(pParent), m_pMapping(std::move(pMapping))
{
    if (!m_pMapping)
    {
        throw std::invalid_argument("pMapping == nullptr");
    }
    qRegisterMetaType<sprites::TSpritesheetID>("TSpritesheetID");
}

void TAppearanceInstanceTracker::appearanceInstanceCreated(const TAppearanceType& Type)
{
    std::atomic<qint32>* pCount = instanceCounter(Type.m_Category, Type.m_ID, true);
    // Types outside the four categories (none are made) are neither counted nor have sheets.
    if (pCount == nullptr || pCount->fetch_add(1, std::memory_order_acq_rel) != 0)
    {
        return;
    }
    // Types outside the four categories (none are made) have no sheets.
    static const sprites::TAppearanceTypeSpritesheetMapping::TSpritesheetSet NoSheets;
    const auto& Sheets =
        (Type.m_Category >= EAppearanceCategory::Objects && Type.m_Category <= EAppearanceCategory::Missiles)
            ? m_pMapping->spritesheetsOf(Type.m_ID, Type.m_Category)
            : NoSheets;
    for (const auto& Sheet : Sheets)
    {
        emit loadSpritesheetWithID(Sheet);
    }
    const std::lock_guard<std::mutex> Lock(m_SpritesheetCountsMutex);
    for (const auto& Sheet : Sheets)
    {
        ++m_SpritesheetCounts[Sheet];
    }
}

void TAppearanceInstanceTracker::appearanceInstanceDestroyed(const TAppearanceType& Type)
{
    appearanceInstanceDestroyed(Type.m_Category, Type.m_ID);
}

void TAppearanceInstanceTracker::appearanceInstanceDestroyed(EAppearanceCategory Category, quint16 ID)
{
    std::atomic<qint32>* pCount = instanceCounter(Category, ID, false);
    qint32 Count = pCount != nullptr ? pCount->load(std::memory_order_acquire) : 0;
    do
    {
        if (Count == 0)
        {
            qWarning().noquote() << "Tried to decrease instance count of" << appearanceCategoryName(Category)
                                 << ID << "below zero.";
            return;
        }
    } while (!pCount->compare_exchange_weak(Count, Count - 1, std::memory_order_acq_rel));
    if (Count != 1)
    {
        return;
    }
    if (Category < EAppearanceCategory::Objects || Category > EAppearanceCategory::Missiles)
    {
        return;
    }
    const auto& Sheets = m_pMapping->spritesheetsOf(ID, Category);
    const std::lock_guard<std::mutex> Lock(m_SpritesheetCountsMutex);
    for (const auto& Sheet : Sheets)
    {
        // A sheet's entry stays at zero: instances of its types come and go all the time (a step
        // drops a column of the map and brings in the next), and the entry is needed again.
        const auto Found = m_SpritesheetCounts.find(Sheet);
        if (Found != m_SpritesheetCounts.end() && Found->second > 0)
        {
            --Found->second;
        }
    }
}

void TAppearanceInstanceTracker::requestSpritesheetsOfAppearanceTypes(
    const std::unordered_set<const TAppearanceType*>& Types)
{
    std::set<sprites::TSpritesheetID> Sheets;
    for (const TAppearanceType* pType : Types)
    {
        if (pType != nullptr && pType->m_Category >= EAppearanceCategory::Objects &&
            pType->m_Category <= EAppearanceCategory::Missiles)
        {
            const auto& TypeSheets = m_pMapping->spritesheetsOf(pType->m_ID, pType->m_Category);
            Sheets.insert(TypeSheets.begin(), TypeSheets.end());
        }
    }
    for (const auto& Sheet : Sheets)
    {
        emit loadSpritesheetWithID(Sheet);
    }
}

qint32 TAppearanceInstanceTracker::instanceCount(EAppearanceCategory Category, quint16 ID) const
{
    const std::atomic<qint32>* pCount = instanceCounter(Category, ID, false);
    return pCount != nullptr ? pCount->load(std::memory_order_acquire) : 0;
}

std::atomic<qint32>* TAppearanceInstanceTracker::instanceCounter(EAppearanceCategory Category, quint16 ID,
                                                                 bool Create) const
{
    const auto CategoryIndex = std::size_t(Category);
    if (CategoryIndex >= CategoryCount)
    {
        return nullptr;
    }
    std::atomic<TCountPage*>& Page = m_CountPages[CategoryIndex][ID / PageSize];
    TCountPage* pPage = Page.load(std::memory_order_acquire);
    if (pPage == nullptr)
    {
        if (!Create)
        {
            return nullptr;
        }
        const std::lock_guard<std::mutex> Lock(m_CountPagesMutex);
        pPage = Page.load(std::memory_order_acquire);
        if (pPage == nullptr)
        {
            auto pNewPage = std::make_unique<TCountPage>();
            for (std::atomic<qint32>& Count : *pNewPage)
            {
                Count.store(0, std::memory_order_relaxed);
            }
            pPage = pNewPage.get();
            m_OwnedCountPages.push_back(std::move(pNewPage));
            Page.store(pPage, std::memory_order_release);
        }
    }
    return &(*pPage)[ID % PageSize];
}

qint32 TAppearanceInstanceTracker::spritesheetCount(const sprites::TSpritesheetID& ID) const
{
    const std::lock_guard<std::mutex> Lock(m_SpritesheetCountsMutex);
    const auto Found = m_SpritesheetCounts.find(ID);
    return Found == m_SpritesheetCounts.end() ? 0 : Found->second;
}

} // namespace quelm::appearances
