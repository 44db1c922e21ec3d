/*
 * Tests the compressed byte format and the memory blobs that read it. As frame builds it, a frame
 * is a 0x70 marker, a codec byte, the unpacked and packed sizes as 7-bit varints, then the
 * payload. Codecs 5 and 10 carry an LZMA stream whose five property bytes lead the payload. Round
 * trips check the packer against the unpacker and, when the xz tool is installed, against xz's
 * .lzma format in both directions. Input the unpacker cannot handle must come back unchanged, and
 * the blob tests cover file mapping, I/O errors, and unpacked bytes that outlive the blob.
 */
#include "shared/compressedbytes.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "shared/readonlymemoryblob.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace
{

QByteArray randomBytes(int Size, unsigned Seed)
{
    // Seeded mt19937, so each seed gives the same bytes on every run; only the low byte of each
    // draw is kept.
    std::mt19937 engine(Seed);
    QByteArray bytes(Size, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(engine() & 0xff);
    }
    return bytes;
}

// Rows of a gradient with a repeating pattern: compresses like a sprite sheet would.
QByteArray structuredPixels(int Width, int Height)
{
    // Four bytes per pixel.
    QByteArray pixels(Width * Height * 4, '\0');
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            char* pixel = pixels.data() + (y * Width + x) * 4;
            // The first two channels step every 8 pixels. The third flips on bit 5 of x xor y, a
            // checker of 32-pixel squares. The fourth is 0 on 2-pixel grid lines every 32 pixels.
            pixel[0] = static_cast<char>((x / 8) * 16);
            pixel[1] = static_cast<char>((y / 8) * 16);
            pixel[2] = static_cast<char>(((x ^ y) & 0x20) ? 0xff : 0x00);
            pixel[3] = static_cast<char>((x % 32 < 2 || y % 32 < 2) ? 0x00 : 0xff);
        }
    }
    return pixels;
}

// Little-endian base 128: seven bits per byte, lowest first, with the high bit set on every byte
// but the last. 300 becomes 0xAC 0x02, and the do-while makes 0 a single zero byte.
QByteArray varint(std::uint64_t Value)
{
    QByteArray out;
    do
    {
        std::uint8_t byte = Value & 0x7f;
        Value >>= 7;
        if (Value != 0)
        {
            byte |= 0x80;
        }
        out.append(static_cast<char>(byte));
    } while (Value != 0);
    return out;
}

// Takes any codec and sizes, so tests can write headers that disagree with their payload.
QByteArray frame(std::uint8_t Codec, std::uint64_t UnpackedSize, std::uint64_t PackedSize,
                 const QByteArray& Payload)
{
    QByteArray framed;
    framed.append(static_cast<char>(0x70));
    framed.append(static_cast<char>(Codec));
    framed.append(varint(UnpackedSize));
    framed.append(varint(PackedSize));
    framed.append(Payload);
    return framed;
}

struct TFrameParts
{
    std::uint64_t unpackedSize = 0;
    QByteArray payload;
};

// Splits one of our own framed buffers (codec 5, single-byte-or-more varints) into its parts.
TFrameParts splitFrame(const QByteArray& Framed)
{
    TFrameParts parts;
    // Starts after the marker and codec bytes.
    int position = 2;
    const auto readVarint = [&]()
    {
        std::uint64_t value = 0;
        int shift = 0;
        while (true)
        {
            const auto byte = static_cast<std::uint8_t>(Framed.at(position++));
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            shift += 7;
            if ((byte & 0x80) == 0)
            {
                return value;
            }
        }
    };
    parts.unpackedSize = readVarint();
    const std::uint64_t packedSize = readVarint();
    // mid clips to the data, so a packed size past the end gives only the bytes that exist.
    parts.payload = Framed.mid(position, static_cast<int>(packedSize));
    return parts;
}

// The .lzma output of the xz tool, turned into our framing: the 5 property bytes are kept, the
// 8-byte size field is dropped and the size goes into the frame.
QByteArray packWithXz(const QByteArray& Unpacked, std::uint8_t Codec)
{
    QProcess xz;
    // --format=lzma with -c writes the .lzma form to standard output.
    xz.start(QStandardPaths::findExecutable(QStringLiteral("xz")),
             {QStringLiteral("--format=lzma"), QStringLiteral("-c")});
    if (!xz.waitForStarted(10000))
    {
        // An empty result tells the caller xz could not be used.
        return {};
    }
    xz.write(Unpacked);
    xz.closeWriteChannel();
    if (!xz.waitForFinished(30000) || xz.exitCode() != 0)
    {
        return {};
    }
    const QByteArray lzma = xz.readAllStandardOutput();
    // Output shorter than the 13-byte .lzma header is not usable.
    if (lzma.size() < 13)
    {
        return {};
    }
    const QByteArray payload = lzma.left(5) + lzma.mid(13);
    return frame(Codec, static_cast<std::uint64_t>(Unpacked.size()),
                 static_cast<std::uint64_t>(payload.size()), payload);
}

// Our framed output as an .lzma file with the known size in its header, decoded by the xz tool.
QByteArray unpackWithXz(const QByteArray& Framed)
{
    const TFrameParts parts = splitFrame(Framed);
    QByteArray lzma = parts.payload.left(5);
    // The size field is eight bytes, lowest first: 1000 is E8 03 followed by six zeros.
    for (int byte = 0; byte < 8; ++byte)
    {
        lzma.append(static_cast<char>((parts.unpackedSize >> (8 * byte)) & 0xff));
    }
    lzma.append(parts.payload.mid(5));
    QProcess xz;
    xz.start(QStandardPaths::findExecutable(QStringLiteral("xz")),
             {QStringLiteral("--format=lzma"), QStringLiteral("--decompress"), QStringLiteral("-c")});
    if (!xz.waitForStarted(10000))
    {
        // Failures return error text, not empty bytes, so they can never equal the empty case's
        // expected result and they show in the test output.
        return QByteArray("xz did not start");
    }
    xz.write(lzma);
    xz.closeWriteChannel();
    if (!xz.waitForFinished(30000) || xz.exitCode() != 0)
    {
        return QByteArray("xz failed: ") + xz.readAllStandardError();
    }
    return xz.readAllStandardOutput();
}

struct TRoundTripCase
{
    const char* name;
    QByteArray unpacked;
};

std::vector<TRoundTripCase> roundTripCases()
{
    // No bytes, one byte, a run of zeros, repeating text, 70000 random bytes that barely compress,
    // and sprite-like pixels.
    return {
        {"Empty", QByteArray()},
        {"OneByte", QByteArray(1, 'x')},
        {"ZeroBytes", QByteArray(1000, '\0')},
        {"Text", QByteArray("the quick brown fox jumps over the lazy dog, the quick brown fox again")},
        {"Random", randomBytes(70000, 7)},
        {"SpriteSheet", structuredPixels(128, 96)},
    };
}

class CompressedBytesRoundTrip : public ::testing::TestWithParam<TRoundTripCase>
{
};

TEST_P(CompressedBytesRoundTrip, OwnEncoderOutputUnpacksToTheOriginal)
{
    const QByteArray& unpacked = GetParam().unpacked;
    // The packer writes codec 5 after the marker, and unpacking its output gives the input back,
    // the empty case included.
    const QByteArray packed = shared::packCompressedBytes(unpacked);
    ASSERT_GE(packed.size(), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(packed.at(0)), 0x70);
    EXPECT_EQ(static_cast<std::uint8_t>(packed.at(1)), 5);
    EXPECT_EQ(shared::unpackCompressedBytes(packed), unpacked);
}

TEST_P(CompressedBytesRoundTrip, XzOutputUnpacksToTheOriginalWithBothLzmaCodecs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xz")).isEmpty())
    {
        GTEST_SKIP() << "xz is not installed";
    }
    const QByteArray& unpacked = GetParam().unpacked;
    // Codecs 5 and 10 both take the same LZMA payload.
    for (const std::uint8_t codec : {std::uint8_t{5}, std::uint8_t{10}})
    {
        const QByteArray packed = packWithXz(unpacked, codec);
        ASSERT_FALSE(packed.isEmpty()) << "xz failed";
        EXPECT_EQ(shared::unpackCompressedBytes(packed), unpacked) << "codec " << int(codec);
    }
}

TEST_P(CompressedBytesRoundTrip, XzDecodesOwnEncoderOutput)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xz")).isEmpty())
    {
        GTEST_SKIP() << "xz is not installed";
    }
    const QByteArray& unpacked = GetParam().unpacked;
    EXPECT_EQ(unpackWithXz(shared::packCompressedBytes(unpacked)), unpacked);
}

INSTANTIATE_TEST_SUITE_P(Payloads, CompressedBytesRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const ::testing::TestParamInfo<TRoundTripCase>& info)
                         { return std::string(info.param.name); });

TEST(CompressedBytes, PackedSheetIsSmallerThanItsPixels)
{
    const QByteArray pixels = structuredPixels(384, 384);
    // 384 * 384 * 4 = 589824 bytes must pack to fewer than 58982.
    EXPECT_LT(shared::packCompressedBytes(pixels).size(), pixels.size() / 10);
}

TEST(CompressedBytes, LeadingZeroBytesBeforeTheMarkerAreSkipped)
{
    const QByteArray unpacked("leading zeros do not hide the frame");
    // Zero bytes before the marker are passed over when looking for the frame.
    const QByteArray packed = QByteArray(3, '\0') + shared::packCompressedBytes(unpacked);
    EXPECT_EQ(shared::unpackCompressedBytes(packed), unpacked);
}

TEST(CompressedBytes, TrailingBytesAfterThePayloadAreIgnored)
{
    const QByteArray unpacked("payload followed by padding");
    // The packed size says where the payload ends, so the seven bytes after it are ignored.
    EXPECT_EQ(shared::unpackCompressedBytes(shared::packCompressedBytes(unpacked) + QByteArray(7, 'p')),
              unpacked);
}

TEST(CompressedBytes, HugeClaimedDictionaryStillDecodes)
{
    const QByteArray unpacked = structuredPixels(16, 16);
    TFrameParts parts = splitFrame(shared::packCompressedBytes(unpacked));
    // Payload bytes 1 to 4 follow the properties byte and hold the dictionary size; all 0xff
    // claims the largest size, yet the stream still decodes.
    for (int index = 1; index <= 4; ++index)
    {
        parts.payload[index] = static_cast<char>(0xff);
    }
    EXPECT_EQ(
        shared::unpackCompressedBytes(frame(5, parts.unpackedSize, parts.payload.size(), parts.payload)),
        unpacked);
}

// Every one of these must come back exactly as it went in.
TEST(CompressedBytes, DataThatCannotBeUnpackedIsReturnedUnchanged)
{
    const QByteArray unpacked = structuredPixels(32, 32);
    // A real frame's parts are reused, so each case below differs from a valid frame in one way.
    // validHeader is a correct header with no payload bytes.
    const TFrameParts parts = splitFrame(shared::packCompressedBytes(unpacked));
    const auto size = static_cast<std::uint64_t>(parts.payload.size());
    const QByteArray validHeader = frame(5, parts.unpackedSize, size, QByteArray());

    // The cases cut the frame inside each field, break a varint, point the packed size past the
    // data, misstate the unpacked size by one either way or beyond 64 MiB, break the properties
    // byte, or replace the stream with random bytes.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"zeros only", QByteArray(5, '\0')},
        {"marker alone", QByteArray(1, '\x70')},
        {"no marker", QByteArray("plain bytes, not framed")},
        {"codec 24", frame(24, parts.unpackedSize, size, parts.payload)},
        {"codec 255", frame(255, parts.unpackedSize, size, parts.payload)},
        {"unsupported codec 1", frame(1, parts.unpackedSize, size, parts.payload)},
        {"unpacked size missing", QByteArray("\x70\x05", 2)},
        {"unpacked size truncated", QByteArray("\x70\x05\x80\x80", 4)},
        {"packed size truncated", QByteArray("\x70\x05\x10\xff", 4)},
        {"varint longer than 64 bits",
         QByteArray("\x70\x05\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f\x00", 13)},
        {"packed size beyond the data", frame(5, parts.unpackedSize, size + 1, parts.payload)},
        {"header without payload", validHeader},
        {"payload shorter than the properties", frame(5, parts.unpackedSize, 3, parts.payload.left(3))},
        {"stream cut short",
         frame(5, parts.unpackedSize, size - 4, parts.payload.left(parts.payload.size() - 4))},
        {"claims one byte more", frame(5, parts.unpackedSize + 1, size, parts.payload)},
        {"claims one byte less", frame(5, parts.unpackedSize - 1, size, parts.payload)},
        {"claims more than 64 MiB", frame(5, 64ull * 1024 * 1024 + 1, size, parts.payload)},
        {"claims 2^63", frame(5, 1ull << 63, size, parts.payload)},
        {"invalid properties byte",
         frame(5, parts.unpackedSize, size, QByteArray(1, '\xe1') + parts.payload.mid(1))},
        {"corrupt stream", frame(5, parts.unpackedSize, size,
                                 parts.payload.left(5) + randomBytes(parts.payload.size() - 5, 3))},
    };
    for (const auto& [name, bytes] : cases)
    {
        // Each failure gives back the input itself, not an empty array or an exception.
        EXPECT_EQ(shared::unpackCompressedBytes(bytes), bytes) << name;
    }
}

TEST(CompressedBytes, PackRefusesDataAboveTheLimit)
{
    // Packing throws for input one byte over MaximumUnpackedSize, unlike unpacking, which never
    // throws in these tests.
    EXPECT_THROW(
        shared::packCompressedBytes(QByteArray(static_cast<int>(shared::MaximumUnpackedSize) + 1, 'a')),
        std::invalid_argument);
}

class MemoryBlobTest : public ::testing::Test
{
protected:
    // Writes the bytes into the temporary directory. The QFile closes when it goes out of scope,
    // so the file is complete before its path is used.
    QString writeFile(const QString& Name, const QByteArray& Bytes)
    {
        const QString path = m_Directory.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }

    // The directory and its files are removed when the fixture is destroyed.
    QTemporaryDir m_Directory;
};

TEST_F(MemoryBlobTest, FileBlobHoldsTheFileBytesWithoutCopying)
{
    const QByteArray bytes = randomBytes(5000, 11);
    const shared::TReadOnlyMemoryBlob blob(writeFile(QStringLiteral("plain.bin"), bytes));
    EXPECT_EQ(blob.data(), bytes);
    // Two reads share one buffer: the mapping, not a fresh copy each time.
    EXPECT_EQ(blob.data().constData(), blob.data().constData());
}

TEST_F(MemoryBlobTest, EmptyFileGivesEmptyBytes)
{
    const shared::TReadOnlyMemoryBlob blob(writeFile(QStringLiteral("empty.bin"), QByteArray()));
    EXPECT_TRUE(blob.data().isEmpty());
}

TEST_F(MemoryBlobTest, MissingFileThrowsIoError)
{
    try
    {
        shared::TReadOnlyMemoryBlob blob(m_Directory.filePath(QStringLiteral("missing.bin")));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        // The message must begin with the I/O prefix and name the file.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("I/O error on file ")))
            << error.what();
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("missing.bin"))) << error.what();
    }
}

TEST_F(MemoryBlobTest, CompressedBlobUnpacksOnEveryCall)
{
    const QByteArray unpacked = structuredPixels(64, 64);
    const shared::TLZMACompressedReadOnlyMemoryBlob blob(
        writeFile(QStringLiteral("sheet.lzma"), shared::packCompressedBytes(unpacked)));
    // Both calls give the full data, so the first leaves nothing behind that changes the second.
    EXPECT_EQ(blob.data(), unpacked);
    EXPECT_EQ(blob.data(), unpacked);
}

TEST_F(MemoryBlobTest, CompressedBlobOverUnframedFileGivesTheFileBytes)
{
    const QByteArray bytes("not framed at all");
    const shared::TLZMACompressedReadOnlyMemoryBlob blob(writeFile(QStringLiteral("plain.lzma"), bytes));
    // Bytes with no frame come back as they are, as unpackCompressedBytes returns them.
    EXPECT_EQ(blob.data(), bytes);
}

// A file blob's bytes are its mapping; what data() hands out must stay readable after the blob
// (and so the mapping) is gone, whether or not the bytes could be unpacked.
TEST_F(MemoryBlobTest, CompressedBlobResultOutlivesTheBlob)
{
    // Marker, codec 5, unpacked size 0x20 and packed size 0x10, then 16 bytes that are no LZMA
    // stream. The next input is a frame cut inside its first varint.
    const QByteArray framedButCorrupt =
        QByteArray::fromHex("7005") + QByteArray(1, '\x20') + QByteArray(1, '\x10') + QByteArray(16, 'z');
    const QByteArray truncatedFraming = QByteArray::fromHex("7005ff");
    for (const QByteArray& bytes : {QByteArray(4096, 'p'), framedButCorrupt, truncatedFraming})
    {
        QByteArray result;
        {
            const shared::TLZMACompressedReadOnlyMemoryBlob blob(
                writeFile(QStringLiteral("raw.lzma"), bytes));
            // result is taken inside the inner scope; the blob and its mapping end before the
            // check below reads it.
            result = blob.data();
        }
        EXPECT_EQ(result, bytes);
    }
}

TEST(MemoryBlob, BlobFromBytesKeepsThem)
{
    const QByteArray bytes("in memory");
    // Blobs also take bytes from memory, and the compressed blob unpacks them just as it does from
    // a file.
    EXPECT_EQ(shared::TReadOnlyMemoryBlob(bytes).data(), bytes);
    EXPECT_EQ(shared::TLZMACompressedReadOnlyMemoryBlob(shared::packCompressedBytes(bytes)).data(), bytes);
}

} // namespace
