#pragma once

#include <QtCore/QByteArray>

#include <cstdint>

namespace shared
{

// Framing of compressed asset data: optional zero bytes, the marker 0x70, a codec byte (at most 23),
// the unpacked size and the packed size as little-endian base-128 varints, then the payload.
// Codecs 5 and 10 are LZMA: 5 property bytes (lc/lp/pb, 32-bit little-endian dictionary size)
// followed by the LZMA1 stream.
constexpr std::uint8_t PackedDataMarker = 0x70;
constexpr std::uint8_t HighestPackedCodec = 23;
constexpr std::uint8_t LzmaCodec = 5;
constexpr std::uint8_t AlternativeLzmaCodec = 10;

// Nothing larger is ever unpacked: a size claim above this is refused before any allocation.
constexpr std::int64_t MaximumUnpackedSize = 64 * 1024 * 1024;

// The unpacked bytes of framed data. Data that is not framed, or that cannot be decompressed
// (unknown codec, truncated framing, oversize claim, corrupt stream), is returned unchanged; the
// latter cases log a warning. Returned unchanged means sharing `bytes`' buffer, so a caller whose
// bytes borrow memory (QByteArray::fromRawData) must copy before that memory goes.
QByteArray unpackCompressedBytes(const QByteArray& Bytes);

// Frames `unpacked` with the LZMA codec (5) at the standard preset, so that unpackCompressedBytes
// restores it. Throws std::invalid_argument when `unpacked` is larger than MaximumUnpackedSize and
// std::runtime_error when the encoder fails.
QByteArray packCompressedBytes(const QByteArray& Unpacked);

} // namespace shared
