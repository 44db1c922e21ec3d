#include "protocol/unknowngameserverexception.h"

namespace quelm::protocol
{

TUnknownGameserverException::TUnknownGameserverException(int opcode)
    : m_opcode(opcode), m_text("Unknown Gameserver Message: " + std::to_string(opcode))
{
}

TUnknownGameserverException::TUnknownGameserverException(const TUnknownGameserverException& other) = default;
TUnknownGameserverException&
TUnknownGameserverException::operator=(const TUnknownGameserverException& other) = default;
TUnknownGameserverException::~TUnknownGameserverException() = default;

const char* TUnknownGameserverException::what() const noexcept
{
    return m_text.c_str();
}

int TUnknownGameserverException::opcode() const
{
    return m_opcode;
}

} // namespace quelm::protocol
