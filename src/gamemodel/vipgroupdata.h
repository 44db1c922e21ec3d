#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <tuple>

namespace quelm::creatures
{

// One VIP group. A failed lookup gives the default record: id 255, no name, not editable.
struct TVipGroupData
{
    std::uint8_t id = 255;
    QString name;
    bool editable = false;

    bool operator==(const TVipGroupData& Other) const
    {
        return std::tie(id, name, editable) == std::tie(Other.id, Other.name, Other.editable);
    }
    bool operator!=(const TVipGroupData& Other) const { return !(*this == Other); }
};

} // namespace quelm::creatures
