/*
 * Builds session recording bytes by hand for tests: a metadata block, a file start that puts a
 * magic and a metadata length before that block, messages and packets. Callers join the pieces
 * with +. The length, type and magic arguments let a test write headers that disagree with what
 * follows, so malformed files are as easy to make as sound ones.
 */
#pragma once

#include "support/wirebytewriter.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace quelm::test::dump
{

// Recording pieces written by hand, byte for byte, so that malformed ones can be made too.

// Server message types the recordings of these tests carry.
constexpr int ping = 0x1D;
constexpr int pingBack = 0x1E;
constexpr int worldEntered = 0x0F;

// The char cast keeps only the low byte of each value, so callers can pass opcodes and characters
// alike.
inline QByteArray bytes(std::initializer_list<int> Values)
{
    QByteArray result;
    for (const int value : Values)
    {
        result.append(static_cast<char>(value));
    }
    return result;
}

struct TMetadataFields
{
    std::uint16_t value1 = 7;
    std::uint16_t value2 = 2;
    std::uint16_t value3 = 9;
    std::uint32_t value4 = 123456;
    std::uint8_t value5 = 1;
    std::uint32_t startTime = 1767268800;
    std::string worldName = "Testworld";
    std::uint32_t value6 = 42;
    std::string value7 = "seven";
};

// Writes the fields in one fixed order, and puts each string's size in a single byte in front of
// it.
inline QByteArray metadataFields(const TMetadataFields& Fields = TMetadataFields())
{
    QByteArray result;
    TWireByteWriter writer(result);
    writer.writeU16(Fields.value1);
    writer.writeU16(Fields.value2);
    writer.writeU16(Fields.value3);
    writer.writeU32(Fields.value4);
    writer.writeU8(Fields.value5);
    writer.writeU32(Fields.startTime);
    writer.writeU8(Fields.worldName.size());
    writer.writeBytes(QByteArray::fromStdString(Fields.worldName));
    writer.writeU32(Fields.value6);
    writer.writeU8(Fields.value7.size());
    writer.writeBytes(QByteArray::fromStdString(Fields.value7));
    return result;
}

// The file header with the given metadata length in front of the fields.
inline QByteArray fileStart(const QByteArray& Fields, int MetadataLength)
{
    QByteArray result("dmp");
    TWireByteWriter writer(result);
    writer.writeU16(static_cast<std::uint16_t>(MetadataLength));
    result.append(Fields);
    return result;
}

inline QByteArray fileStart(const TMetadataFields& Fields = TMetadataFields())
{
    const QByteArray block = metadataFields(Fields);
    return fileStart(block, block.size());
}

// A message is its kind byte, the body length in two bytes, then the body. An empty body gives a
// length of 0.
inline QByteArray message(char Kind, const QByteArray& Body)
{
    QByteArray result;
    result.append(Kind);
    TWireByteWriter writer(result);
    writer.writeU16(static_cast<std::uint16_t>(Body.size()));
    result.append(Body);
    return result;
}

// With Length left at -1, the header length counts the type byte, the four timestamp bytes and the
// messages, but not the magic or the length field itself. For example, one message with a one-byte
// body (4 bytes) gives 9.
inline QByteArray packet(std::uint32_t Timestamp, const QByteArray& Messages, int Type = 1, int Length = -1,
                         int Magic = 'p')
{
    QByteArray result;
    TWireByteWriter writer(result);
    writer.writeU8(static_cast<std::uint8_t>(Magic));
    writer.writeU16(static_cast<std::uint16_t>(Length < 0 ? Messages.size() + 5 : Length));
    writer.writeU8(static_cast<std::uint8_t>(Type));
    writer.writeU32(Timestamp);
    result.append(Messages);
    return result;
}

} // namespace quelm::test::dump
