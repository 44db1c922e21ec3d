#pragma once

#include "config/iobjecttypeflagsprovider.h"

#include <memory>

namespace quelm::appearances
{

class TAppearancesManager;

// Answers the import of the previous client's hotkeys from the loaded appearance data.
class TAppearanceObjectTypeFlagsProvider : public config::IObjectTypeFlagsProvider
{
public:
    explicit TAppearanceObjectTypeFlagsProvider(
        std::shared_ptr<const TAppearancesManager> pAppearancesManager);

    std::optional<TObjectTypeFlags> objectTypeFlags(uint16_t ObjectTypeId) const override;

private:
    std::shared_ptr<const TAppearancesManager> m_pAppearancesManager;
};

} // namespace quelm::appearances
