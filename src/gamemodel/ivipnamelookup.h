#pragma once

#include "gamemodel/vipdata.h"

#include <QtCore/QString>

namespace quelm::creatures
{

// Whether a name is on the VIP list: the entry of that name, or an empty entry.
class IVipNameLookup
{
public:
    virtual ~IVipNameLookup() = default;

    virtual TVipData getVipDataByName(const QString& Name) const = 0;
};

} // namespace quelm::creatures
