#include "sessiondump/sessiondumpmetadatareader.h"

#include "quelmshared/iodevicereader.h"

#include <QtCore/QBuffer>

#include <stdexcept>
#include <utility>

namespace quelm::sessiondump
{

TSessiondumpMetadataReader::TSessiondumpMetadataReader(
    std::shared_ptr<shared::TIODeviceReader> ioDeviceReader)
    : m_ioDeviceReader(std::move(ioDeviceReader))
{
    if (!m_ioDeviceReader)
    {
        throw std::invalid_argument("TSessiondumpMetadataReader needs a reader");
    }
}

TSessiondumpMetadataReader::~TSessiondumpMetadataReader() = default;

bool TSessiondumpMetadataReader::isMetadataRead() const
{
    return m_metadata.metadataRead;
}

void TSessiondumpMetadataReader::readMetadata()
{
    if (!m_ioDeviceReader->isOpen())
    {
        throw std::runtime_error("Sessiondump not openend");
    }
    if (m_dataStart == 0 && m_ioDeviceReader->hasBytesAvailable(format::fileHeaderSize))
    {
        readFileHeader();
    }
    if (m_dataStart != 0 && !m_metadata.metadataRead && m_metadata.metadataLength != 0 &&
        m_ioDeviceReader->hasBytesAvailable(m_metadata.metadataLength))
    {
        readMetadataFields();
    }
}

void TSessiondumpMetadataReader::readFileHeader()
{
    const QByteArray magic = m_ioDeviceReader->readBytes(sizeof(format::fileMagic));
    if (magic != QByteArray(format::fileMagic, sizeof(format::fileMagic)))
    {
        throw std::runtime_error("Magic bytes of sessiondump are invalid");
    }
    m_metadata.metadataLength = m_ioDeviceReader->readU16();
    m_dataStart = static_cast<std::uint64_t>(m_metadata.metadataLength) + format::fileHeaderSize;
}

void TSessiondumpMetadataReader::readMetadataFields()
{
    // The packets follow the last field directly, so the length must match the fields exactly:
    // the fields are read from their own block, and a block they overrun or do not fill is
    // refused instead of letting metadata bytes pass as packets or the other way round.
    const QByteArray block = m_ioDeviceReader->readBytes(m_metadata.metadataLength);
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(block);
    buffer->open(QIODevice::ReadOnly);
    shared::TIODeviceReader fields(buffer, QDataStream::LittleEndian);

    TSessiondumpMetadata metadata = m_metadata;
    try
    {
        metadata.value1 = fields.readU16();
        metadata.value2 = fields.readU16();
        if (metadata.value2 < 1 || metadata.value2 > format::value2Maximum)
        {
            metadata.value2 = format::value2Unknown;
        }
        metadata.value3 = fields.readU16();
        metadata.value4 = fields.readU32();
        metadata.value5 = fields.readU8();
        if (metadata.value5 > format::value5Maximum)
        {
            metadata.value5 = format::value5Unknown;
        }
        QDateTime startTime;
        startTime.setSecsSinceEpoch(fields.readU32());
        metadata.startTime = startTime;
        metadata.worldName = fields.readStringU8Length();
        metadata.value6 = fields.readU32();
        metadata.value7 = fields.readStringU8Length();
    }
    catch (const std::runtime_error&)
    {
        throw std::runtime_error("Metadata of sessiondump is longer than its length");
    }
    if (!fields.isAtEnd())
    {
        throw std::runtime_error("Metadata of sessiondump is shorter than its length");
    }
    metadata.metadataRead = true;
    m_metadata = metadata;
}

TSessiondumpMetadata TSessiondumpMetadataReader::metadata() const
{
    return m_metadata;
}

std::uint64_t TSessiondumpMetadataReader::dataStart() const
{
    return m_dataStart;
}

} // namespace quelm::sessiondump
