#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace quelm::testworld
{

// What the world answers a look at an object of the type: "You see 37 gold coins." for a stack of
// 37 (a count of 0 or 1 is one piece).
QString lookTextOfObject(std::uint16_t TypeId, int Count);
// What the world answers a look at a creature of that name.
QString lookTextOfCreature(const QString& Name);

} // namespace quelm::testworld
