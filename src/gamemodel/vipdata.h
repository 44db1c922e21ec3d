#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace quelm::creatures
{

// One entry of the player's VIP list.
struct TVipData
{
    std::uint32_t id = 0;
    QString name;
    QString description;
    std::uint8_t icon = 0;
    bool notify = false;
    // 0 offline, 1 online, 2 pending
    std::uint32_t state = 0;
    std::vector<std::uint8_t> groupIds;

    // The entry a failed lookup returns; the group list is not part of the test.
    bool isEmpty() const
    {
        return id == 0 && name.isEmpty() && description.isEmpty() && icon == 0 && !notify && state == 0;
    }
};

} // namespace quelm::creatures

Q_DECLARE_METATYPE(quelm::creatures::TVipData)
