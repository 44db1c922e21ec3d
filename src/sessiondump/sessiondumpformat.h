#pragma once

#include <cstdint>

namespace quelm::sessiondump
{

// Byte values and sizes of the recording format, shared by the readers and our recording writer.
namespace format
{

constexpr char fileMagic[3] = {'d', 'm', 'p'};
constexpr std::uint8_t packetMagic = 0x70;
constexpr std::uint8_t serverMessageKind = 'm';
constexpr std::uint8_t clientMessageKind = 'c';

// Magic and the u16 metadata length.
constexpr int fileHeaderSize = 5;
// Magic, u16 length, type and u32 timestamp.
constexpr int packetHeaderSize = 8;
// The part of a packet that its length counts besides the messages: type and timestamp.
constexpr int packetLengthOverhead = 5;
// Kind and u16 length.
constexpr int messageHeaderSize = 3;

constexpr std::uint8_t packetTypeMinimum = 1;
constexpr std::uint8_t packetTypeMaximum = 2;

// Metadata fields with their replacement values for anything outside the known set.
constexpr std::uint16_t value2Maximum = 3;
constexpr std::uint16_t value2Unknown = 0xFFFF;
constexpr std::uint8_t value5Maximum = 2;
constexpr std::uint8_t value5Unknown = 255;

} // namespace format

} // namespace quelm::sessiondump
