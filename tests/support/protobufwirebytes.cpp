#include "support/protobufwirebytes.h"

namespace quelm::test
{

std::string varint(std::uint64_t value)
{
    std::string bytes;
    do
    {
        std::uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value != 0)
        {
            byte |= 0x80;
        }
        bytes.push_back(static_cast<char>(byte));
    } while (value != 0);
    return bytes;
}

std::string varintField(int fieldNumber, std::uint64_t value)
{
    return varint(static_cast<std::uint64_t>(fieldNumber) << 3) + varint(value);
}

std::string lengthDelimitedField(int fieldNumber, const std::string& payload)
{
    return varint((static_cast<std::uint64_t>(fieldNumber) << 3) | 2) + varint(payload.size()) + payload;
}

} // namespace quelm::test
