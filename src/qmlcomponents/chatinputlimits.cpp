/*
 * Hands QML the shared native chat length limit, so both sides read one constant.
 */
#include "qmlcomponents/chatinputlimits.h"

#include "shared/chatinputlimits.h"

namespace quelm::qmlcomponents
{

int TChatInputLimits::maximumLength() const
{
    return ::shared::ChatInputMaximumLength;
}

} // namespace quelm::qmlcomponents
