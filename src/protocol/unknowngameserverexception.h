#pragma once

#include "shared/malformedinputexception.h"

namespace quelm::protocol
{

// A server message whose opcode has no message class, refused by a strict processor.
class TUnknownGameserverException : public ::shared::TMalformedInputException
{
public:
    explicit TUnknownGameserverException(int Opcode);

    int opcode() const;

private:
    int m_Opcode = 0;
};

} // namespace quelm::protocol
