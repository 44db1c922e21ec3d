#pragma once

#include "shared/jsonvaluevalidator.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace shared
{

// A JSON object with the running valid flag of a validator chain (see TJsonValueValidator).
class TJsonObjectValidator
{
public:
    explicit TJsonObjectValidator(const QJsonObject& Object);
    TJsonObjectValidator(const QJsonObject& Object, bool Valid);
    virtual ~TJsonObjectValidator() = default;
    TJsonObjectValidator(const TJsonObjectValidator&) = default;
    TJsonObjectValidator& operator=(const TJsonObjectValidator&) = default;

    // Requires that the object contains Key; the member's validator carrying the resulting flag.
    TJsonValueValidator member(const QString& Key) const;

    const QJsonObject& object() const { return m_Object; }
    bool isValid() const { return m_Valid; }

private:
    QJsonObject m_Object;
    bool m_Valid = true;
};

} // namespace shared
