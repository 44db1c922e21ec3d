/*
 * Reads the start of a recording in two steps, each only once all of its bytes are available: the
 * file header, which checks the magic and gives the metadata length and so the data start, then
 * the metadata fields, parsed from their own in-memory block. readMetadata can be called again as
 * bytes arrive; a non-zero m_DataStart marks the file header as read and metadataRead marks the
 * fields. Out-of-range value2 and value5 are replaced by their unknown markers, and a block whose
 * length does not match the fields exactly is refused.
 */
#include "sessiondump/sessiondumpmetadatareader.h"
#include "shared/malformedinputexception.h"

#include "quelmshared/iodevicereader.h"

#include <QtCore/QBuffer>

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMetadataReader::TSessiondumpMetadataReader(
    std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader)
    : m_pIoDeviceReader(std::move(pIoDeviceReader))
{
    if (!m_pIoDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpMetadataReader needs a reader");
    }
}

TSessiondumpMetadataReader::~TSessiondumpMetadataReader() = default;

bool TSessiondumpMetadataReader::isMetadataRead() const
{
    return m_Metadata.metadataRead;
}

void TSessiondumpMetadataReader::readMetadata()
{
    if (!m_pIoDeviceReader->isOpen())
    {
        throw std::runtime_error("Sessiondump not openend");
    }
    // m_DataStart is at least fileHeaderSize once the header is read, so 0 means it still has to
    // be read.
    if (m_DataStart == 0 && m_pIoDeviceReader->hasBytesAvailable(format::fileHeaderSize))
    {
        readFileHeader();
    }
    // With a metadata length of 0 the fields are never read and isMetadataRead stays false.
    if (m_DataStart != 0 && !m_Metadata.metadataRead && m_Metadata.metadataLength != 0 &&
        m_pIoDeviceReader->hasBytesAvailable(m_Metadata.metadataLength))
    {
        readMetadataFields();
    }
}

void TSessiondumpMetadataReader::readFileHeader()
{
    const QByteArray magic = m_pIoDeviceReader->readBytes(sizeof(format::fileMagic));
    if (magic != QByteArray(format::fileMagic, sizeof(format::fileMagic)))
    {
        throw ::shared::TMalformedInputException("Magic bytes of sessiondump are invalid");
    }
    m_Metadata.metadataLength = m_pIoDeviceReader->readU16();
    // Example: a metadata length of 30 puts the packets at 30 + 5 = 35; widened before adding.
    m_DataStart = static_cast<std::uint64_t>(m_Metadata.metadataLength) + format::fileHeaderSize;
}

void TSessiondumpMetadataReader::readMetadataFields()
{
    // The packets follow the last field directly, so the length must match the fields exactly:
    // the fields are read from their own block, and a block they overrun or do not fill is
    // refused instead of letting metadata bytes pass as packets or the other way round.
    const QByteArray block = m_pIoDeviceReader->readBytes(m_Metadata.metadataLength);
    // The block is read through its own reader, little-endian, so the fields cannot read past the
    // block into the packets.
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(block);
    buffer->open(QIODevice::ReadOnly);
    shared::TIODeviceReader fields(buffer, QDataStream::LittleEndian);

    // Parsed into a copy, so a failure leaves m_Metadata with metadataRead false.
    TSessiondumpMetadata metadata = m_Metadata;
    try
    {
        metadata.value1 = fields.readU16();
        metadata.value2 = fields.readU16();
        // Example: 0 or 4 becomes 0xFFFF, while 1 to 3 are kept.
        if (metadata.value2 < 1 || metadata.value2 > format::value2Maximum)
        {
            metadata.value2 = format::value2Unknown;
        }
        metadata.value3 = fields.readU16();
        metadata.value4 = fields.readU32();
        metadata.value5 = fields.readU8();
        // Example: 3 becomes 255, while 0 to 2 are kept.
        if (metadata.value5 > format::value5Maximum)
        {
            metadata.value5 = format::value5Unknown;
        }
        QDateTime startTime;
        // The u32 is taken as seconds since the Unix epoch.
        startTime.setSecsSinceEpoch(fields.readU32());
        metadata.startTime = startTime;
        metadata.worldName = fields.readStringU8Length();
        metadata.value6 = fields.readU32();
        metadata.value7 = fields.readStringU8Length();
    }
    catch (const std::runtime_error&)
    {
        // Any std::runtime_error from a field read is reported as the fields overrunning the
        // block.
        throw ::shared::TMalformedInputException("Metadata of sessiondump is longer than its length");
    }
    // Example: if the fields take 28 bytes of a 30-byte block, 2 bytes are left and the metadata
    // is refused.
    if (!fields.isAtEnd())
    {
        throw ::shared::TMalformedInputException("Metadata of sessiondump is shorter than its length");
    }
    metadata.metadataRead = true;
    m_Metadata = metadata;
}

TSessiondumpMetadata TSessiondumpMetadataReader::metadata() const
{
    return m_Metadata;
}

std::uint64_t TSessiondumpMetadataReader::dataStart() const
{
    // 0 until the file header has been read.
    return m_DataStart;
}

} // namespace quelm::sessiondump
