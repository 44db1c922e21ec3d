#include "shared/readonlymemoryblob.h"

#include <limits>
#include <stdexcept>

namespace shared
{

namespace
{

void checkFile(const QFile& file)
{
    if (file.error() != QFileDevice::NoError)
    {
        throw std::runtime_error(QStringLiteral("I/O error on file %1: %2")
                                     .arg(file.fileName(), file.errorString())
                                     .toStdString());
    }
}

} // namespace

TReadOnlyMemoryBlob::TReadOnlyMemoryBlob(const QString& filePath) : m_file(filePath)
{
    m_file.open(QIODevice::ReadOnly);
    checkFile(m_file);
    const qint64 size = m_file.size();
    checkFile(m_file);
    if (size > 0)
    {
        if (size > std::numeric_limits<int>::max())
        {
            throw std::runtime_error(QStringLiteral("I/O error on file %1: file too large to map")
                                         .arg(m_file.fileName())
                                         .toStdString());
        }
        uchar* mapping = m_file.map(0, size);
        checkFile(m_file);
        if (mapping == nullptr)
        {
            throw std::runtime_error(QStringLiteral("I/O error on file %1: %2")
                                         .arg(m_file.fileName(), m_file.errorString())
                                         .toStdString());
        }
        // The mapping outlives the closed handle; QFile unmaps it when the blob is destroyed.
        m_bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapping), static_cast<int>(size));
    }
    m_file.close();
    checkFile(m_file);
}

TReadOnlyMemoryBlob::TReadOnlyMemoryBlob(const QByteArray& bytes) : m_bytes(bytes) {}

TReadOnlyMemoryBlob::~TReadOnlyMemoryBlob() = default;

QByteArray TReadOnlyMemoryBlob::data() const
{
    return m_bytes;
}

} // namespace shared
