#pragma once

#include "shared/malformedinputexception.h"

namespace quelm::network
{

// A frame whose body does not match its checksum: the stream can no longer be trusted.
class TInvalidAdler32ChecksumException : public ::shared::TMalformedInputException
{
public:
    TInvalidAdler32ChecksumException();
};

} // namespace quelm::network
