#include "protocol/unknowngameserverexception.h"

namespace quelm::protocol
{

TUnknownGameserverException::TUnknownGameserverException(int Opcode)
    : m_Opcode(Opcode), m_Text("Unknown Gameserver Message: " + std::to_string(Opcode))
{
}

TUnknownGameserverException::TUnknownGameserverException(const TUnknownGameserverException& Other) = default;
TUnknownGameserverException&
TUnknownGameserverException::operator=(const TUnknownGameserverException& Other) = default;
TUnknownGameserverException::~TUnknownGameserverException() = default;

const char* TUnknownGameserverException::what() const noexcept
{
    return m_Text.c_str();
}

int TUnknownGameserverException::opcode() const
{
    return m_Opcode;
}

} // namespace quelm::protocol
