/*
 * Holds the type, the due time and the done flag that every tutorial hint shares.
 */
#include "tutorial/sessiondumphintbase.h"

namespace quelm::tutorial
{

TSessiondumpHintBase::TSessiondumpHintBase(std::int32_t Type) : m_Type(Type) {}

TSessiondumpHintBase::~TSessiondumpHintBase() = default;

std::int32_t TSessiondumpHintBase::type() const
{
    return m_Type;
}

std::int64_t TSessiondumpHintBase::timestamp() const
{
    return m_Timestamp;
}

void TSessiondumpHintBase::setTimestamp(std::int64_t Timestamp)
{
    m_Timestamp = Timestamp;
}

bool TSessiondumpHintBase::isDone() const
{
    return m_Done;
}

void TSessiondumpHintBase::setDone()
{
    // No setter clears the flag, so a hint that is done stays done.
    m_Done = true;
}

} // namespace quelm::tutorial
