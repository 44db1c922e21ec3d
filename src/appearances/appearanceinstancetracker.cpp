#include "appearances/appearanceinstancetracker.h"

#include "appearances/appearancetype.h"
#include "appearances/appearancetypespritesheetmapping.h"

#include <QMutexLocker>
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
    for (const auto Category : {EAppearanceCategory::Effects, EAppearanceCategory::Missiles,
                                EAppearanceCategory::Objects, EAppearanceCategory::Outfits})
    {
        m_InstanceCounts[Category];
    }
    qRegisterMetaType<sprites::TSpritesheetID>("TSpritesheetID");
}

void TAppearanceInstanceTracker::appearanceInstanceCreated(const TAppearanceType& Type)
{
    qint32 Count = 0;
    {
        QMutexLocker Lock(&m_InstanceCountsMutex);
        Count = ++m_InstanceCounts[Type.m_Category][Type.m_ID];
    }
    if (Count != 1)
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
    QMutexLocker Lock(&m_SpritesheetCountsMutex);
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
    {
        QMutexLocker Lock(&m_InstanceCountsMutex);
        qint32& Count = m_InstanceCounts[Category][ID];
        if (Count == 0)
        {
            qWarning().noquote() << "Tried to decrease instance count of" << appearanceCategoryName(Category)
                                 << ID << "below zero.";
            return;
        }
        if (--Count != 0)
        {
            return;
        }
    }
    if (Category < EAppearanceCategory::Objects || Category > EAppearanceCategory::Missiles)
    {
        return;
    }
    const auto& Sheets = m_pMapping->spritesheetsOf(ID, Category);
    QMutexLocker Lock(&m_SpritesheetCountsMutex);
    for (const auto& Sheet : Sheets)
    {
        const auto Found = m_SpritesheetCounts.find(Sheet);
        if (Found != m_SpritesheetCounts.end() && --Found->second <= 0)
        {
            m_SpritesheetCounts.erase(Found);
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
    QMutexLocker Lock(&m_InstanceCountsMutex);
    const auto CategoryCounts = m_InstanceCounts.find(Category);
    if (CategoryCounts == m_InstanceCounts.end())
    {
        return 0;
    }
    const auto Found = CategoryCounts->second.find(ID);
    return Found == CategoryCounts->second.end() ? 0 : Found->second;
}

qint32 TAppearanceInstanceTracker::spritesheetCount(const sprites::TSpritesheetID& ID) const
{
    QMutexLocker Lock(&m_SpritesheetCountsMutex);
    const auto Found = m_SpritesheetCounts.find(ID);
    return Found == m_SpritesheetCounts.end() ? 0 : Found->second;
}

} // namespace quelm::appearances
