#pragma once

#include <cstdint>
#include <string>

namespace quelm::test
{

// Protobuf wire bytes written by hand, for feeding parsers values no setter accepts and for
// checking encodings independently of the generated code.

// Base-128 varint, low group first.
std::string varint(std::uint64_t Value);
// Tag of wire type 0 followed by the value.
std::string varintField(int FieldNumber, std::uint64_t Value);
// Tag of wire type 2, the payload's length and the payload.
std::string lengthDelimitedField(int FieldNumber, const std::string& Payload);

} // namespace quelm::test
