#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <string>

namespace quelm::test
{

// Appends the primitive values of the game protocol to a byte array: little-endian integers,
// Latin-1 strings behind a u16 length, the five-byte double and the five-byte coordinate.
// Kept apart from the client's binary writer so that the test server's bytes do not depend on it.
// Integers are given wide and cut to the width they are written with, as the protocol does.
class TWireByteWriter
{
public:
    explicit TWireByteWriter(QByteArray& Target);

    void writeU8(std::uint64_t Value);
    void writeU16(std::uint64_t Value);
    void writeU32(std::uint64_t Value);
    void writeU64(std::uint64_t Value);
    void writeBool(bool Value);
    // The text is UTF-8; characters outside Latin-1 are written as "?". More than 65535
    // characters cannot be counted by the prefix: std::invalid_argument, nothing written.
    void writeString(const std::string& Utf8Text);
    // The smallest precision of 0 to 9 that carries the value exactly; a value that no precision
    // carries exactly is rounded at the largest precision that still fits the biased u32.
    // A value that fits no precision is std::invalid_argument.
    void writeDouble(double Value);
    void writeDouble(std::uint8_t Precision, std::uint32_t BiasedValue);
    void writeCoordinate(std::uint64_t X, std::uint64_t Y, std::uint64_t Z);
    void writeBytes(const QByteArray& Bytes);

    int size() const;

private:
    void writeLittleEndian(std::uint64_t Value, int ByteCount);

    QByteArray& m_Target;
};

} // namespace quelm::test
