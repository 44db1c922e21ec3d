/*
 * Counts the live instances of each appearance type in atomic slots grouped into pages, and emits
 * loadSpritesheetWithID for a type's sheets when its count goes up from zero. countInstance finds
 * or creates the slot through typeCount, keeps the type's shared initial group alive, then
 * increments the count. instanceGone and appearanceInstanceDestroyed decrement it, but never below
 * zero. Each type's sheet list is cached in a TTypeSheets tagged with the mapping's revision, and
 * currentSheets rebuilds it when the mapping has changed. Pages, sheet lists and groups stay owned
 * until destruction, and the destructor moves pages that still hold counts into a process-wide
 * store.
 */
#include "appearances/appearanceinstancetracker.h"

#include "appearances/appearancetype.h"
#include "appearances/appearancetypespritesheetmapping.h"

#include <QtDebug>

#include <algorithm>
#include <iterator>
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
    // Registered by name so that loadSpritesheetWithID can be delivered through queued
    // connections, which pass the argument as a metatype.
    qRegisterMetaType<sprites::TSpritesheetID>("TSpritesheetID");
}

TAppearanceInstanceTracker::~TAppearanceInstanceTracker()
{
    // Instances may outlive the tracker (a session's storages can be released after the factory).
    // The pages in which they still hold counts, and the groups they show, are kept for them for
    // the rest of the process; a page whose counts are all zero is no longer referred to by anyone.
    std::vector<std::unique_ptr<TCountPage>> StillHeld;
    for (auto& pPage : m_OwnedCountPages)
    {
        // A page is kept if any one of its 256 slots still counts an instance; otherwise it is
        // freed with m_OwnedCountPages.
        const bool Held = std::any_of(pPage->begin(), pPage->end(),
                                      [](const TTypeCount& Count)
                                      { return Count.m_Instances.load(std::memory_order_acquire) > 0; });
        if (Held)
        {
            StillHeld.push_back(std::move(pPage));
        }
    }
    if (!StillHeld.empty())
    {
        struct TKept
        {
            std::vector<std::unique_ptr<TCountPage>> m_Pages;
            std::vector<std::shared_ptr<const TAppearanceTypeSpritesInfo>> m_Groups;
        };
        static std::mutex KeptMutex;
        // Allocated with new and never deleted, so whatever is moved here lives for the rest of
        // the process; the mutex serialises trackers destroyed on different threads.
        static auto* pKept = new TKept();
        const std::lock_guard<std::mutex> Lock(KeptMutex);
        std::move(StillHeld.begin(), StillHeld.end(), std::back_inserter(pKept->m_Pages));
        // All kept groups are moved, not only those of held pages, since a group is not tied to a
        // page; without held pages they are released with the tracker.
        std::move(m_KeptGroups.begin(), m_KeptGroups.end(), std::back_inserter(pKept->m_Groups));
    }
}

void TAppearanceInstanceTracker::appearanceInstanceCreated(const TAppearanceType& Type)
{
    countInstance(Type);
}

std::atomic<qint32>* TAppearanceInstanceTracker::countInstance(const TAppearanceType& Type)
{
    TTypeCount* pCount = typeCount(Type.m_Category, Type.m_ID, true);
    // Types outside the four categories (none are made) are neither counted nor have sheets.
    if (pCount == nullptr)
    {
        return nullptr;
    }
    const TAppearanceTypeSpritesInfo* pGroup = Type.sharedInitialGroupPointer();
    // Comparing the raw pointer keeps a group once per type while it stays the same; a different
    // group, such as one from reloaded data, adds another entry and the earlier one stays kept.
    if (pGroup != nullptr && pCount->m_pKeptGroup.load(std::memory_order_acquire) != pGroup)
    {
        keepInitialGroup(*pCount, Type);
    }
    // fetch_add returns the previous value, so only the step from 0 to 1 asks for sheets: the
    // first instance emits every sheet, a second emits nothing, and a new instance after all were
    // gone emits them again.
    if (pCount->m_Instances.fetch_add(1, std::memory_order_acq_rel) == 0)
    {
        for (const auto& Sheet : currentSheets(*pCount, Type.m_Category, Type.m_ID).m_Sheets)
        {
            emit loadSpritesheetWithID(Sheet);
        }
    }
    // Points into a page that is neither moved nor freed while held, because the vector holds the
    // page through a unique_ptr.
    return &pCount->m_Instances;
}

void TAppearanceInstanceTracker::instanceGone(std::atomic<qint32>& Count, EAppearanceCategory Category,
                                              quint16 ID)
{
    qint32 Value = Count.load(std::memory_order_acquire);
    // The compare-exchange loop keeps racing decrements from passing zero; on failure it reloads
    // Value, so the zero check always sees the current count. Being static, it works after the
    // tracker is gone.
    do
    {
        if (Value == 0)
        {
            qWarning().noquote() << "Tried to decrease instance count of" << appearanceCategoryName(Category)
                                 << ID << "below zero.";
            return;
        }
    } while (!Count.compare_exchange_weak(Value, Value - 1, std::memory_order_acq_rel));
}

void TAppearanceInstanceTracker::appearanceInstanceDestroyed(const TAppearanceType& Type)
{
    appearanceInstanceDestroyed(Type.m_Category, Type.m_ID);
}

void TAppearanceInstanceTracker::appearanceInstanceDestroyed(EAppearanceCategory Category, quint16 ID)
{
    // Create is false: a page never made means no instance of this id was ever counted, which is
    // reported like a drop below zero.
    TTypeCount* pCount = typeCount(Category, ID, false);
    if (pCount == nullptr)
    {
        qWarning().noquote() << "Tried to decrease instance count of" << appearanceCategoryName(Category)
                             << ID << "below zero.";
        return;
    }
    instanceGone(pCount->m_Instances, Category, ID);
}

const TAppearanceInstanceTracker::TTypeSheets&
TAppearanceInstanceTracker::currentSheets(TTypeCount& Count, EAppearanceCategory Category, quint16 ID)
{
    const quint64 Revision = m_pMapping->revision();
    const TTypeSheets* pSheets = Count.m_pSheets.load(std::memory_order_acquire);
    // The fast path: a cached list of the current revision is returned without a lock or a mapping
    // look-up.
    if (pSheets != nullptr && pSheets->m_MappingRevision == Revision)
    {
        return *pSheets;
    }
    // Built outside the lock; two threads may both build one, and the last store wins while both
    // stay owned.
    auto pNew = std::make_unique<TTypeSheets>();
    pNew->m_MappingRevision = Revision;
    // Types outside the four categories (none are made) have no sheets.
    if (Category >= EAppearanceCategory::Objects && Category <= EAppearanceCategory::Missiles)
    {
        const auto& Sheets = m_pMapping->spritesheetsOf(ID, Category);
        pNew->m_Sheets.assign(Sheets.begin(), Sheets.end());
    }
    const std::lock_guard<std::mutex> Lock(m_TypeSheetsMutex);
    pSheets = pNew.get();
    m_OwnedTypeSheets.push_back(std::move(pNew));
    // The release store publishes the fully built list to the acquire load above.
    Count.m_pSheets.store(pSheets, std::memory_order_release);
    return *pSheets;
}

void TAppearanceInstanceTracker::keepInitialGroup(TTypeCount& Count, const TAppearanceType& Type)
{
    // Ownership goes to m_KeptGroups; the slot holds only the raw pointer, for the comparison in
    // countInstance.
    auto pGroup = Type.sharedFrameGroup(TAppearanceType::FrameGroupObjectInitial);
    const std::lock_guard<std::mutex> Lock(m_TypeSheetsMutex);
    Count.m_pKeptGroup.store(pGroup.get(), std::memory_order_release);
    m_KeptGroups.push_back(std::move(pGroup));
}

void TAppearanceInstanceTracker::requestSpritesheetsOfAppearanceTypes(
    const std::unordered_set<const TAppearanceType*>& Types)
{
    // A std::set removes duplicates and sorts, so a sheet shared by two types is emitted once.
    std::set<sprites::TSpritesheetID> Sheets;
    for (const TAppearanceType* pType : Types)
    {
        // Null entries and categories outside Objects to Missiles are skipped.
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
    const TTypeCount* pCount = typeCount(Category, ID, false);
    // Zero also for an id whose page was never made.
    return pCount != nullptr ? pCount->m_Instances.load(std::memory_order_acquire) : 0;
}

TAppearanceInstanceTracker::TTypeCount* TAppearanceInstanceTracker::typeCount(EAppearanceCategory Category,
                                                                              quint16 ID, bool Create) const
{
    const auto CategoryIndex = std::size_t(Category);
    if (CategoryIndex >= CategoryCount)
    {
        return nullptr;
    }
    // The page is ID / 256 and the slot ID % 256; for example ID 1000 is slot 232 of page 3.
    std::atomic<TCountPage*>& Page = m_CountPages[CategoryIndex][ID / PageSize];
    TCountPage* pPage = Page.load(std::memory_order_acquire);
    if (pPage == nullptr)
    {
        if (!Create)
        {
            return nullptr;
        }
        // Checked again under the lock, since another thread may have made the page between the
        // first load and taking the lock.
        const std::lock_guard<std::mutex> Lock(m_CountPagesMutex);
        pPage = Page.load(std::memory_order_acquire);
        if (pPage == nullptr)
        {
            auto pNewPage = std::make_unique<TCountPage>();
            for (TTypeCount& Count : *pNewPage)
            {
                // Each slot starts at zero instances, with no sheets and no kept group.
                Count.m_Instances.store(0, std::memory_order_relaxed);
                Count.m_pSheets.store(nullptr, std::memory_order_relaxed);
                Count.m_pKeptGroup.store(nullptr, std::memory_order_relaxed);
            }
            pPage = pNewPage.get();
            m_OwnedCountPages.push_back(std::move(pNewPage));
            // Published only after every slot is set, so a thread that loads the page sees
            // initialised slots.
            Page.store(pPage, std::memory_order_release);
        }
    }
    return &(*pPage)[ID % PageSize];
}

qint32 TAppearanceInstanceTracker::spritesheetCount(const sprites::TSpritesheetID& ID) const
{
    // Worked out when asked rather than kept up to date: the count changes with every first and
    // last instance of a type, and is read far less often.
    qint32 Count = 0;
    for (std::size_t CategoryIndex = 0; CategoryIndex < CategoryCount; ++CategoryIndex)
    {
        const auto Category = EAppearanceCategory(CategoryIndex);
        for (std::size_t PageIndex = 0; PageIndex < PagesPerCategory; ++PageIndex)
        {
            const TCountPage* pPage = m_CountPages[CategoryIndex][PageIndex].load(std::memory_order_acquire);
            for (std::size_t Index = 0; pPage != nullptr && Index < PageSize; ++Index)
            {
                // Counts types, not instances: a type with five live instances adds one. The id is
                // rebuilt from page and slot, so ID 1000 is page 3, slot 232.
                if ((*pPage)[Index].m_Instances.load(std::memory_order_acquire) > 0 &&
                    m_pMapping->spritesheetsOf(quint16(PageIndex * PageSize + Index), Category).count(ID) !=
                        0)
                {
                    ++Count;
                }
            }
        }
    }
    return Count;
}

} // namespace quelm::appearances
