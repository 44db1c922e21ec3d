/*
 * Each check returns a new validator over the same value. Its flag is the old flag combined
 * through withCheck with the check's result. A chain therefore never alters the validator it
 * started from, and one failed check keeps every later flag false. member is the only step that
 * moves to a different value.
 */
#include "shared/jsonvaluevalidator.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <cmath>
#include <cstdint>
#include <limits>

namespace shared
{

TJsonValueValidator::TJsonValueValidator(const QJsonValue& Value) : m_Value(Value), m_Valid(true) {}

TJsonValueValidator::TJsonValueValidator(const QJsonValue& Value, bool Valid) : m_Value(Value), m_Valid(Valid)
{
}

TJsonValueValidator TJsonValueValidator::withCheck(bool Passed) const
{
    // The flag is a logical AND: true with a failed check gives false, and a false flag stays
    // false whatever Passed is.
    return TJsonValueValidator(m_Value, m_Valid && Passed);
}

TJsonValueValidator TJsonValueValidator::isOfType(QJsonValue::Type Type) const
{
    return withCheck(m_Value.type() == Type);
}

TJsonValueValidator TJsonValueValidator::isBool() const
{
    return isOfType(QJsonValue::Bool);
}

TJsonValueValidator TJsonValueValidator::isDouble() const
{
    return isOfType(QJsonValue::Double);
}

TJsonValueValidator TJsonValueValidator::isInteger() const
{
    // JSON numbers are doubles, so a non-number such as the string "3" fails here before any
    // conversion.
    if (!m_Value.isDouble())
    {
        return withCheck(false);
    }
    const double Number = m_Value.toDouble();
    // The range test comes first: converting an out-of-range double to an integer is undefined.
    const bool InRange = Number >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                         Number <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Uses a round trip through int32: 3.0 becomes 3 and back to 3.0, so it passes, while 3.5
    // becomes 3 and back to 3.0, which differs from 3.5, so it fails.
    return withCheck(InRange && Number == static_cast<double>(static_cast<std::int32_t>(Number)));
}

TJsonValueValidator TJsonValueValidator::isString() const
{
    return isOfType(QJsonValue::String);
}

TJsonValueValidator TJsonValueValidator::isObject() const
{
    return isOfType(QJsonValue::Object);
}

TJsonValueValidator TJsonValueValidator::isArrayOf(QJsonValue::Type ElementType) const
{
    if (!m_Value.isArray())
    {
        return withCheck(false);
    }
    // Undefined means any element type, so an empty array passes this branch even though it fails
    // the typed check below.
    if (ElementType == QJsonValue::Undefined)
    {
        return withCheck(true);
    }
    const QJsonArray Array = m_Value.toArray();
    if (Array.isEmpty())
    {
        return withCheck(false);
    }
    // Every element is checked: callers index the whole array once the flag is set.
    for (const QJsonValue& Element : Array)
    {
        if (Element.type() != ElementType)
        {
            return withCheck(false);
        }
    }
    return withCheck(true);
}

TJsonValueValidator TJsonValueValidator::member(const QString& Key) const
{
    const TJsonValueValidator Checked = isObject();
    if (!Checked.isValid())
    {
        return TJsonValueValidator(QJsonValue(QJsonValue::Undefined), false);
    }
    const QJsonObject Object = m_Value.toObject();
    const auto Found = Object.constFind(Key);
    // true equals the incoming flag here, because Checked passed only if that flag was true. A
    // missing key gives QJsonValue(), which is null, not undefined.
    return TJsonValueValidator(Found == Object.constEnd() ? QJsonValue() : Found.value(), true);
}

} // namespace shared
