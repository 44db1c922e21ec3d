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

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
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

inline QByteArray metadataFields(const TMetadataFields& fields = TMetadataFields())
{
    QByteArray result;
    TWireByteWriter writer(result);
    writer.writeU16(fields.value1);
    writer.writeU16(fields.value2);
    writer.writeU16(fields.value3);
    writer.writeU32(fields.value4);
    writer.writeU8(fields.value5);
    writer.writeU32(fields.startTime);
    writer.writeU8(fields.worldName.size());
    writer.writeBytes(QByteArray::fromStdString(fields.worldName));
    writer.writeU32(fields.value6);
    writer.writeU8(fields.value7.size());
    writer.writeBytes(QByteArray::fromStdString(fields.value7));
    return result;
}

// The file header with the given metadata length in front of the fields.
inline QByteArray fileStart(const QByteArray& fields, int metadataLength)
{
    QByteArray result("dmp");
    TWireByteWriter writer(result);
    writer.writeU16(static_cast<std::uint16_t>(metadataLength));
    result.append(fields);
    return result;
}

inline QByteArray fileStart(const TMetadataFields& fields = TMetadataFields())
{
    const QByteArray block = metadataFields(fields);
    return fileStart(block, block.size());
}

inline QByteArray message(char kind, const QByteArray& body)
{
    QByteArray result;
    result.append(kind);
    TWireByteWriter writer(result);
    writer.writeU16(static_cast<std::uint16_t>(body.size()));
    result.append(body);
    return result;
}

inline QByteArray packet(std::uint32_t timestamp, const QByteArray& messages, int type = 1, int length = -1,
                         int magic = 'p')
{
    QByteArray result;
    TWireByteWriter writer(result);
    writer.writeU8(static_cast<std::uint8_t>(magic));
    writer.writeU16(static_cast<std::uint16_t>(length < 0 ? messages.size() + 5 : length));
    writer.writeU8(static_cast<std::uint8_t>(type));
    writer.writeU32(timestamp);
    result.append(messages);
    return result;
}

} // namespace quelm::test::dump
