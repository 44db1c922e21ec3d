/*
 * Hand-builds protobuf wire bytes. varint stores seven bits per byte, low group first, with the
 * top bit set while more bytes follow. Each field helper prefixes a tag made of the field number
 * shifted left three, or'ed with the wire type.
 */
#include "support/protobufwirebytes.h"

namespace quelm::test
{

std::string varint(std::uint64_t Value)
{
    std::string bytes;
    // The do-while emits one byte even for 0, giving 0x00. For 300: 300 & 0x7F is 0x2C, the rest
    // is 2, so 0xAC is written, then 0x02.
    do
    {
        std::uint8_t byte = Value & 0x7F;
        Value >>= 7;
        if (Value != 0)
        {
            byte |= 0x80;
        }
        bytes.push_back(static_cast<char>(byte));
    } while (Value != 0);
    return bytes;
}

std::string varintField(int FieldNumber, std::uint64_t Value)
{
    return varint(static_cast<std::uint64_t>(FieldNumber) << 3) + varint(Value);
}

std::string lengthDelimitedField(int FieldNumber, const std::string& Payload)
{
    return varint((static_cast<std::uint64_t>(FieldNumber) << 3) | 2) + varint(Payload.size()) + Payload;
}

} // namespace quelm::test
