#pragma once

#include "shared/jsonvaluevalidator.h"

#include <QtCore/QJsonArray>

namespace shared
{

// A JSON array with the running valid flag of a validator chain (see TJsonValueValidator).
class TJsonArrayValidator
{
public:
    explicit TJsonArrayValidator(const QJsonArray& Array);
    TJsonArrayValidator(const QJsonArray& Array, bool Valid);
    virtual ~TJsonArrayValidator() = default;
    TJsonArrayValidator(const TJsonArrayValidator&) = default;
    TJsonArrayValidator& operator=(const TJsonArrayValidator&) = default;

    // Element 0 carrying the flag; an undefined value with the flag false when the flag is already
    // false or the array is empty.
    TJsonValueValidator firstElement() const;

    const QJsonArray& array() const { return m_Array; }
    bool isValid() const { return m_Valid; }

private:
    QJsonArray m_Array;
    bool m_Valid = true;
};

} // namespace shared
