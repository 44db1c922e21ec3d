/*
 * Gives the checksum exception its fixed message through the malformed-input base.
 */
#include "network/invalidadler32checksumexception.h"

namespace quelm::network
{

TInvalidAdler32ChecksumException::TInvalidAdler32ChecksumException()
    : ::shared::TMalformedInputException("Invalid Adler32 Checksum")
{
}

} // namespace quelm::network
