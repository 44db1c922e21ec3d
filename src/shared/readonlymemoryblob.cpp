/*
 * Builds a read-only byte view, either of a memory-mapped file or of an existing QByteArray. The
 * file constructor opens, sizes and maps the file, checking QFile's error state after each step
 * and turning any failure into std::runtime_error. The mapped bytes are wrapped without copying,
 * and the file handle is closed while the mapping stays.
 */
#include "shared/readonlymemoryblob.h"

#include <limits>
#include <stdexcept>

namespace shared
{

namespace
{

void checkFile(const QFile& File)
{
    if (File.error() != QFileDevice::NoError)
    {
        throw std::runtime_error(QStringLiteral("I/O error on file %1: %2")
                                     .arg(File.fileName(), File.errorString())
                                     .toStdString());
    }
}

} // namespace

TReadOnlyMemoryBlob::TReadOnlyMemoryBlob(const QString& FilePath) : m_File(FilePath)
{
    m_File.open(QIODevice::ReadOnly);
    checkFile(m_File);
    const qint64 size = m_File.size();
    checkFile(m_File);
    // An empty file is never mapped and leaves m_Bytes empty.
    if (size > 0)
    {
        // QByteArray sizes are int, so a file of 2^31 bytes or more cannot be wrapped.
        if (size > std::numeric_limits<int>::max())
        {
            throw std::runtime_error(QStringLiteral("I/O error on file %1: file too large to map")
                                         .arg(m_File.fileName())
                                         .toStdString());
        }
        uchar* mapping = m_File.map(0, size);
        checkFile(m_File);
        if (mapping == nullptr)
        {
            throw std::runtime_error(QStringLiteral("I/O error on file %1: %2")
                                         .arg(m_File.fileName(), m_File.errorString())
                                         .toStdString());
        }
        // The mapping outlives the closed handle; QFile unmaps it when the blob is destroyed.
        m_Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapping), static_cast<int>(size));
    }
    m_File.close();
    checkFile(m_File);
}

TReadOnlyMemoryBlob::TReadOnlyMemoryBlob(const QByteArray& Bytes) : m_Bytes(Bytes) {}

TReadOnlyMemoryBlob::~TReadOnlyMemoryBlob() = default;

// For a file blob, the returned array still refers to the mapped memory, so it must not be used
// after the blob is destroyed.
QByteArray TReadOnlyMemoryBlob::data() const
{
    return m_Bytes;
}

} // namespace shared
