/*
 * Holds the out-of-line parts of TMemoryReader and the decoding of the wire's centred decimal.
 */
#include "quelmshared/memoryreader.h"

#include "shared/malformedinputexception.h"

#include <cmath>

namespace quelm::shared
{

double TMemoryReader::readDouble()
{
    const std::uint8_t precision = readU8();
    const std::uint32_t value = readU32();
    return centredDecimal(precision, value);
}

void TMemoryReader::throwNotEnoughBytes()
{
    throw ::shared::TMalformedInputException("not enough bytes available");
}

double centredDecimal(std::uint8_t Precision, std::uint32_t Value)
{
    // Widened to 64 bits because values below the centre go negative. Precision 2 and value
    // 2147483797 give 150 / 100 = 1.5.
    const std::int64_t centred = static_cast<std::int64_t>(Value) - 2147483647LL;
    return static_cast<double>(centred) / std::pow(10.0, Precision);
}

} // namespace quelm::shared
