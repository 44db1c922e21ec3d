/*
 * Reads integers out of JSON values, which hold every number as a double, rejecting fractions and
 * non-finite values and bounding results to a range.
 */
#include "config/jsonvaluereading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelm::config::jsonvalue
{

bool isInteger(const QJsonValue& Value)
{
    if (!Value.isDouble())
    {
        return false;
    }
    const double number = Value.toDouble();
    // The range test is made on the double before any cast, so 3e9 fails and falls back to the
    // default instead of reaching an undefined conversion.
    return std::isfinite(number) && number >= std::numeric_limits<int>::min() &&
           number <= std::numeric_limits<int>::max() && std::trunc(number) == number;
}

int toInteger(const QJsonValue& Value, int Default)
{
    return isInteger(Value) ? static_cast<int>(Value.toDouble()) : Default;
}

int toBoundedInteger(const QJsonValue& Value, int Minimum, int Maximum, int Default)
{
    // The clamp comes after the conversion, so an out-of-range number gives Default rather than a
    // bound: 3e9 with bounds 0 to 65535 gives 0.
    return std::clamp(toInteger(Value, Default), Minimum, Maximum);
}

std::optional<int> toBoundedWholeNumber(const QJsonValue& Value, int Minimum, int Maximum)
{
    if (!Value.isDouble())
    {
        return std::nullopt;
    }
    const double number = Value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number)
    {
        return std::nullopt;
    }
    // Bounded while still a double: the cast of a number beyond an int's range is undefined.
    return static_cast<int>(std::clamp(number, static_cast<double>(Minimum), static_cast<double>(Maximum)));
}

} // namespace quelm::config::jsonvalue
