/*
 * Holds a JSON array together with its chain's validity flag and hands out the first element as a
 * value validator that carries the flag on.
 */
#include "shared/jsonarrayvalidator.h"

namespace shared
{

TJsonArrayValidator::TJsonArrayValidator(const QJsonArray& Array) : m_Array(Array), m_Valid(true) {}

TJsonArrayValidator::TJsonArrayValidator(const QJsonArray& Array, bool Valid) : m_Array(Array), m_Valid(Valid)
{
}

TJsonValueValidator TJsonArrayValidator::firstElement() const
{
    if (!m_Valid || m_Array.isEmpty())
    {
        return TJsonValueValidator(QJsonValue(QJsonValue::Undefined), false);
    }
    return TJsonValueValidator(m_Array.first(), true);
}

} // namespace shared
