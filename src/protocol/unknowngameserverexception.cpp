/*
 * Refuses an opcode with a readable text such as "Unknown Gameserver Message: 7", while keeping
 * the number itself for callers.
 */
#include "protocol/unknowngameserverexception.h"

#include <string>

namespace quelm::protocol
{

TUnknownGameserverException::TUnknownGameserverException(int Opcode)
    : ::shared::TMalformedInputException("Unknown Gameserver Message: " + std::to_string(Opcode)),
      m_Opcode(Opcode)
{
}

int TUnknownGameserverException::opcode() const
{
    return m_Opcode;
}

} // namespace quelm::protocol
