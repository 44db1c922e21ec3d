#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelm::testworld
{

// What the world answers a look at an object of the type: "You see 37 gold coins." for a stack of
// 37 (a count of 0 or 1 is one piece).
QString lookTextOfObject(std::uint16_t TypeId, int Count);
// What an inspection of an object of the type shows: its name with the count ("37 gold coins")
// and details such as its weight.
struct TObjectInspection
{
    QString name;
    std::vector<std::pair<std::string, std::string>> details;
};
// Nothing for a type the world does not know.
std::optional<TObjectInspection> inspectionOfObject(std::uint16_t TypeId, int Count);
// What the world answers a look at a creature of that name.
QString lookTextOfCreature(const QString& Name);

} // namespace quelm::testworld
