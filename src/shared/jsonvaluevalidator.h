#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

namespace shared
{

// Checks the shape of a JSON value with chained calls that share one valid flag:
//   TJsonValueValidator(Value).member("a").isArrayOf(QJsonValue::String).isValid()
// Once a check fails the flag stays false for the rest of the chain, so a whole structure can be
// checked before any value is read. Never throws.
class TJsonValueValidator
{
public:
    explicit TJsonValueValidator(const QJsonValue& Value);
    TJsonValueValidator(const QJsonValue& Value, bool Valid);
    virtual ~TJsonValueValidator() = default;
    TJsonValueValidator(const TJsonValueValidator&) = default;
    TJsonValueValidator& operator=(const TJsonValueValidator&) = default;

    TJsonValueValidator isOfType(QJsonValue::Type Type) const;
    TJsonValueValidator isBool() const;
    TJsonValueValidator isDouble() const;
    // A number that is exactly a signed 32-bit integer (3.0 passes, 3.5 and 3e10 fail).
    TJsonValueValidator isInteger() const;
    TJsonValueValidator isString() const;
    TJsonValueValidator isObject() const;
    // An array whose every element has ElementType; an empty array fails. With
    // QJsonValue::Undefined only the array type is checked.
    TJsonValueValidator isArrayOf(QJsonValue::Type ElementType) const;
    // Requires an object; the member's validator (a missing key gives a null value). When the
    // check fails: an undefined value with the flag false.
    TJsonValueValidator member(const QString& Key) const;

    const QJsonValue& value() const { return m_Value; }
    bool isValid() const { return m_Valid; }

private:
    TJsonValueValidator withCheck(bool Passed) const;

    QJsonValue m_Value;
    bool m_Valid = true;
};

} // namespace shared
