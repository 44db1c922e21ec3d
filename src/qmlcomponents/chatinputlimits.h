#pragma once

#include <QtCore/QObject>

namespace quelm::qmlcomponents
{

// The native limits of the chat input, for the style: documents read them as QuelmStyle's values,
// so that the number lives in native code alone.
class TChatInputLimits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maximumLength READ maximumLength CONSTANT)

public:
    using QObject::QObject;

    int maximumLength() const;
};

} // namespace quelm::qmlcomponents
