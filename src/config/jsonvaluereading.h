#pragma once

#include <QtCore/QJsonValue>

#include <cstdint>
#include <optional>

namespace quelm::config::jsonvalue
{

// A whole number within the signed 32-bit range, else Default (a fraction or a number out of
// range is no integer).
int toInteger(const QJsonValue& Value, int Default = 0);

// The integer bounded to [Minimum, Maximum] before it is stored in a narrower field, so that
// large numbers never wrap around.
int toBoundedInteger(const QJsonValue& Value, int Minimum, int Maximum, int Default = 0);

bool isInteger(const QJsonValue& Value);

// A whole number of any size bounded to [Minimum, Maximum], so that a number too large for an int
// still reads as the largest one allowed; nothing for a fraction or a value that is no number.
std::optional<int> toBoundedWholeNumber(const QJsonValue& Value, int Minimum, int Maximum);

} // namespace quelm::config::jsonvalue
