/*
 * Looks an object type up in the appearances manager and reports its multiuse and liquid flags, or
 * nothing when there is no manager, the id is zero or the data does not know the id.
 */
#include "appearances/appearanceobjecttypeflagsprovider.h"

#include "appearances/appearancesmanager.h"

#include <stdexcept>

namespace quelm::appearances
{

TAppearanceObjectTypeFlagsProvider::TAppearanceObjectTypeFlagsProvider(
    std::shared_ptr<const TAppearancesManager> pAppearancesManager)
    : m_pAppearancesManager(std::move(pAppearancesManager))
{
}

std::optional<config::IObjectTypeFlagsProvider::TObjectTypeFlags>
TAppearanceObjectTypeFlagsProvider::objectTypeFlags(uint16_t ObjectTypeId) const
{
    // Id zero never names an object here.
    if (!m_pAppearancesManager || ObjectTypeId == 0)
    {
        return std::nullopt;
    }
    try
    {
        const TAppearanceType& type =
            m_pAppearancesManager->appearanceType(EAppearanceCategory::Objects, ObjectTypeId);
        TObjectTypeFlags flags;
        flags.multiuse = type.m_Multiuse;
        flags.isLiquid = type.isLiquid();
        return flags;
    }
    catch (const std::invalid_argument&)
    {
        // An id the loaded data does not know: the hotkey keeps a plain use.
        return std::nullopt;
    }
}

} // namespace quelm::appearances
