#include "shared/compressedbytes.h"

#include <QtCore/QDebug>

#include <lzma.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace shared
{

namespace
{

constexpr int LzmaPropertiesSize = 5;
constexpr int LzmaAloneHeaderSize = 13;
// A 64-bit value needs at most ten groups of seven bits.
constexpr int MaximumVarintBytes = 10;
// The decoder's own table memory on top of the dictionary; the dictionary never exceeds the cap.
constexpr std::uint64_t DecoderMemoryLimit =
    static_cast<std::uint64_t>(MaximumUnpackedSize) + 16 * 1024 * 1024;

class TFrameReader
{
public:
    TFrameReader(const char* pData, int Size, int Position)
        : m_pData(reinterpret_cast<const std::uint8_t*>(pData)), m_Size(Size), m_Position(Position)
    {
    }

    std::optional<std::uint64_t> readVarint()
    {
        std::uint64_t value = 0;
        for (int groupIndex = 0; groupIndex < MaximumVarintBytes; ++groupIndex)
        {
            if (m_Position >= m_Size)
            {
                return std::nullopt;
            }
            const std::uint8_t byte = m_pData[m_Position++];
            const std::uint64_t group = byte & 0x7fu;
            const int shift = 7 * groupIndex;
            // The tenth group may carry only the top bit of a 64-bit value.
            if (groupIndex == MaximumVarintBytes - 1 && group > 1)
            {
                return std::nullopt;
            }
            value |= group << shift;
            if ((byte & 0x80u) == 0)
            {
                return value;
            }
        }
        return std::nullopt;
    }

    int position() const { return m_Position; }

    int remaining() const { return m_Size - m_Position; }

private:
    const std::uint8_t* m_pData;
    int m_Size;
    int m_Position;
};

void appendVarint(QByteArray& Out, std::uint64_t Value)
{
    do
    {
        std::uint8_t byte = Value & 0x7fu;
        Value >>= 7;
        if (Value != 0)
        {
            byte |= 0x80u;
        }
        Out.append(static_cast<char>(byte));
    } while (Value != 0);
}

void putLittleEndian(std::uint8_t* pTarget, std::uint64_t Value, int ByteCount)
{
    for (int index = 0; index < ByteCount; ++index)
    {
        pTarget[index] = static_cast<std::uint8_t>(Value >> (8 * index));
    }
}

std::uint32_t getLittleEndian32(const std::uint8_t* pSource)
{
    return static_cast<std::uint32_t>(pSource[0]) | (static_cast<std::uint32_t>(pSource[1]) << 8) |
           (static_cast<std::uint32_t>(pSource[2]) << 16) | (static_cast<std::uint32_t>(pSource[3]) << 24);
}

// Decodes the LZMA payload into exactly `unpackedSize` bytes, or nothing.
std::optional<QByteArray> decodeLzmaPayload(const std::uint8_t* pPayload, std::size_t PayloadSize,
                                            std::uint64_t UnpackedSize)
{
    if (PayloadSize < LzmaPropertiesSize)
    {
        return std::nullopt;
    }
    // The .lzma container header with the known size lets liblzma stop at exactly that size. The
    // dictionary never needs to be larger than the output, so a huge claimed dictionary is clamped
    // instead of being allocated.
    std::array<std::uint8_t, LzmaAloneHeaderSize> header{};
    header[0] = pPayload[0];
    const std::uint32_t claimedDictionary = getLittleEndian32(pPayload + 1);
    const std::uint32_t neededDictionary =
        static_cast<std::uint32_t>(std::max<std::uint64_t>(UnpackedSize, 4096));
    putLittleEndian(header.data() + 1, std::min(claimedDictionary, neededDictionary), 4);
    putLittleEndian(header.data() + 5, UnpackedSize, 8);

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, DecoderMemoryLimit) != LZMA_OK)
    {
        lzma_end(&stream);
        return std::nullopt;
    }

    QByteArray output;
    output.resize(static_cast<int>(UnpackedSize));
    stream.next_out = reinterpret_cast<std::uint8_t*>(output.data());
    stream.avail_out = static_cast<std::size_t>(UnpackedSize);

    // The decoder consumes nothing while it has no room for output, so a spare byte stands in
    // once the buffer is full (or empty from the start); it also catches a stream that wants to
    // produce more than it claimed.
    std::uint8_t spare = 0;
    bool usingSpare = false;
    bool headerDone = false;
    stream.next_in = header.data();
    stream.avail_in = header.size();
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK)
    {
        if (!headerDone && stream.avail_in == 0)
        {
            headerDone = true;
            stream.next_in = pPayload + LzmaPropertiesSize;
            stream.avail_in = PayloadSize - LzmaPropertiesSize;
        }
        if (stream.avail_out == 0 && !usingSpare)
        {
            usingSpare = true;
            stream.next_out = &spare;
            stream.avail_out = 1;
        }
        const std::size_t inputBefore = stream.avail_in;
        const std::size_t outputBefore = stream.avail_out;
        result = lzma_code(&stream, headerDone && stream.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
        if (result == LZMA_OK && stream.avail_in == inputBefore && stream.avail_out == outputBefore)
        {
            // No progress although input and room were given: the stream is truncated.
            result = LZMA_BUF_ERROR;
        }
    }
    const std::uint64_t produced = stream.total_out;
    lzma_end(&stream);
    if (result != LZMA_STREAM_END || produced != UnpackedSize)
    {
        return std::nullopt;
    }
    return output;
}

} // namespace

QByteArray unpackCompressedBytes(const QByteArray& Bytes)
{
    int position = 0;
    while (position < Bytes.size() && Bytes.at(position) == '\0')
    {
        ++position;
    }
    if (Bytes.size() - position < 2 || static_cast<std::uint8_t>(Bytes.at(position)) != PackedDataMarker ||
        static_cast<std::uint8_t>(Bytes.at(position + 1)) > HighestPackedCodec)
    {
        return Bytes;
    }
    const std::uint8_t codec = static_cast<std::uint8_t>(Bytes.at(position + 1));

    TFrameReader reader(Bytes.constData(), Bytes.size(), position + 2);
    const std::optional<std::uint64_t> unpackedSize = reader.readVarint();
    const std::optional<std::uint64_t> packedSize = reader.readVarint();
    if (!unpackedSize || !packedSize)
    {
        qWarning() << "Compressed data has a truncated size field; left as it is";
        return Bytes;
    }
    if (*unpackedSize > static_cast<std::uint64_t>(MaximumUnpackedSize))
    {
        qWarning() << "Compressed data claims" << *unpackedSize << "unpacked bytes, more than the limit of"
                   << MaximumUnpackedSize << "; left as it is";
        return Bytes;
    }
    if (*packedSize > static_cast<std::uint64_t>(reader.remaining()))
    {
        qWarning() << "Compressed data claims" << *packedSize << "packed bytes but only" << reader.remaining()
                   << "follow; left as it is";
        return Bytes;
    }
    if (codec != LzmaCodec && codec != AlternativeLzmaCodec)
    {
        qWarning() << "Compressed data uses the unsupported codec" << codec << "; left as it is";
        return Bytes;
    }
    const auto* payload = reinterpret_cast<const std::uint8_t*>(Bytes.constData()) + reader.position();
    std::optional<QByteArray> unpacked =
        decodeLzmaPayload(payload, static_cast<std::size_t>(*packedSize), *unpackedSize);
    if (!unpacked)
    {
        qWarning() << "Compressed data does not decode to its" << *unpackedSize
                   << "claimed bytes; left as it is";
        return Bytes;
    }
    return *unpacked;
}

QByteArray packCompressedBytes(const QByteArray& Unpacked)
{
    if (Unpacked.size() > MaximumUnpackedSize)
    {
        throw std::invalid_argument("packCompressedBytes: data larger than the unpacked-size limit");
    }
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT))
    {
        throw std::runtime_error("packCompressedBytes: LZMA preset unavailable");
    }
    // A dictionary larger than the data gains nothing and costs encoder and decoder memory.
    std::uint32_t dictionarySize = 4096;
    while (dictionarySize < options.dict_size && dictionarySize < static_cast<std::uint32_t>(Unpacked.size()))
    {
        dictionarySize *= 2;
    }
    options.dict_size = std::min(dictionarySize, options.dict_size);
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
    {
        lzma_end(&stream);
        throw std::runtime_error("packCompressedBytes: LZMA encoder could not start");
    }
    QByteArray encoded;
    encoded.resize(static_cast<int>(lzma_stream_buffer_bound(static_cast<std::size_t>(Unpacked.size()))) +
                   LzmaAloneHeaderSize);
    stream.next_in = reinterpret_cast<const std::uint8_t*>(Unpacked.constData());
    stream.avail_in = static_cast<std::size_t>(Unpacked.size());
    lzma_ret result = LZMA_OK;
    // liblzma may need several calls to finish, and (for incompressible data) more room than
    // first estimated.
    while (result == LZMA_OK)
    {
        if (stream.total_out == static_cast<std::uint64_t>(encoded.size()))
        {
            encoded.resize(encoded.size() + encoded.size() / 2 + 4096);
        }
        stream.next_out = reinterpret_cast<std::uint8_t*>(encoded.data()) + stream.total_out;
        stream.avail_out =
            static_cast<std::size_t>(encoded.size()) - static_cast<std::size_t>(stream.total_out);
        result = lzma_code(&stream, LZMA_FINISH);
    }
    const std::uint64_t written = stream.total_out;
    lzma_end(&stream);
    if (result != LZMA_STREAM_END || written < LzmaAloneHeaderSize)
    {
        throw std::runtime_error("packCompressedBytes: LZMA encoding failed");
    }
    encoded.truncate(static_cast<int>(written));

    // The .lzma header is 5 property bytes and an 8-byte size; the framing carries the size itself.
    const QByteArray properties = encoded.left(LzmaPropertiesSize);
    const QByteArray stream1 = encoded.mid(LzmaAloneHeaderSize);
    QByteArray framed;
    framed.reserve(2 + 2 * MaximumVarintBytes + properties.size() + stream1.size());
    framed.append(static_cast<char>(PackedDataMarker));
    framed.append(static_cast<char>(LzmaCodec));
    appendVarint(framed, static_cast<std::uint64_t>(Unpacked.size()));
    appendVarint(framed, static_cast<std::uint64_t>(properties.size() + stream1.size()));
    framed.append(properties);
    framed.append(stream1);
    return framed;
}

} // namespace shared
