/*
 * Drives one reader over a byte buffer with a script of reads taken from the input, checking after
 * every step that the position has not passed the end. Bit 0 of byte 0 picks the byte order and
 * byte 1 caps the script length. The next bytes are the commands and whatever remains is the
 * stream they read. A failed read of a fixed-size value must leave the position where it was
 * before the call.
 */
#include "quelmshared/iodevicereader.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

// The first bytes choose the byte order and a script of reads; the rest is the stream they read.
// Every read must either deliver its value or throw "not enough bytes available" without
// consuming anything.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const bool littleEndian = (data[0] & 1) != 0;
    // The script cannot take more than the bytes left: with 5 bytes and data[1] = 200,
    // scriptLength is 3 and the payload is empty.
    const std::size_t scriptLength = std::min<std::size_t>(data[1], size - 2);
    const std::uint8_t* script = data + 2;
    const QByteArray payload(reinterpret_cast<const char*>(data + 2 + scriptLength),
                             static_cast<int>(size - 2 - scriptLength));

    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(payload);
    quelm::shared::TIODeviceReader reader(buffer,
                                          littleEndian ? QDataStream::LittleEndian : QDataStream::BigEndian);
    // Every read below needs an open device, so failing to open a buffer that holds data counts as
    // a fault.
    if (!reader.open(QIODevice::ReadOnly))
    {
        __builtin_trap();
    }

    for (std::size_t step = 0; step < scriptLength; ++step)
    {
        const std::uint8_t command = script[step];
        const qint64 before = reader.position();
        bool primitive = true;
        try
        {
            // The remainder picks the operation and the quotient, 0 to 19, is its argument. For
            // example, command 112 gives 112 % 13 = 8 and 112 / 13 = 8, so readBytes(8) runs.
            switch (command % 13)
            {
            case 0:
                reader.readU8();
                break;
            case 1:
                reader.readU16();
                break;
            case 2:
                reader.readU32();
                break;
            case 3:
                reader.readU64();
                break;
            case 4:
                reader.readBool();
                break;
            case 5:
                // Strings and doubles are exempt from the unchanged-position check in the catch
                // below, but the end-of-buffer check still applies to them.
                primitive = false;
                reader.readStringU8Length();
                break;
            case 6:
                primitive = false;
                reader.readStringU16Length();
                break;
            case 7:
                primitive = false;
                reader.readDouble();
                break;
            case 8:
                reader.readBytes(command / 13);
                break;
            case 9:
                // The target is clamped to the buffer size, so the seek itself never asks for a
                // position past the end.
                reader.seek(std::min<qint64>(command / 13, reader.size()));
                break;
            case 10:
                reader.isAtEnd();
                break;
            case 11:
                reader.ensureBytesAvailable(command / 13);
                break;
            default:
                // Commands whose remainder is 12 check that the available count matches the size
                // minus the position.
                if (reader.bytesAvailable() != reader.size() - reader.position())
                {
                    __builtin_trap();
                }
                break;
            }
        }
        catch (const std::runtime_error&)
        {
            if (primitive && reader.position() != before)
            {
                __builtin_trap();
            }
        }
        // Checked after every step, whether or not the step threw.
        if (reader.position() > reader.size())
        {
            __builtin_trap();
        }
    }
    return 0;
}
