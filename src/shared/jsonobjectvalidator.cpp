/*
 * Hands out an object's members as value validators that carry the object's flag, so a
 * TJsonValueValidator chain can start from an object.
 */
#include "shared/jsonobjectvalidator.h"

namespace shared
{

TJsonObjectValidator::TJsonObjectValidator(const QJsonObject& Object) : m_Object(Object), m_Valid(true) {}

TJsonObjectValidator::TJsonObjectValidator(const QJsonObject& Object, bool Valid)
    : m_Object(Object), m_Valid(Valid)
{
}

TJsonValueValidator TJsonObjectValidator::member(const QString& Key) const
{
    const auto Found = m_Object.constFind(Key);
    if (Found == m_Object.constEnd())
    {
        // Unlike TJsonValueValidator::member, a missing key fails the chain here and yields an
        // undefined value.
        return TJsonValueValidator(QJsonValue(QJsonValue::Undefined), false);
    }
    return TJsonValueValidator(Found.value(), m_Valid);
}

} // namespace shared
