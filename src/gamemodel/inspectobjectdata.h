#pragma once

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

namespace quelm::appearances
{
class TAppearanceInstance;
}

namespace quelm::gamewindow
{

// One entry of an inspection list: what the inspection dialogs show of an object or of the parts of
// a player's equipment.
struct TInspectObjectData
{
    QString name;
    // 1 to 13, or 99 when the server gives none.
    qint32 category = 0;
    std::vector<std::pair<QString, QString>> details;
    // May be empty.
    std::shared_ptr<appearances::TAppearanceInstance> pAppearanceInstance;
    // The stack count when above 1, else empty.
    QString countText;
    std::vector<quint32> numbers;
};

} // namespace quelm::gamewindow
