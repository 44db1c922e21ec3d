#include "network/invalidadler32checksumexception.h"

namespace quelm::network
{

const char* TInvalidAdler32ChecksumException::what() const noexcept
{
    return "Invalid Adler32 Checksum";
}

} // namespace quelm::network
