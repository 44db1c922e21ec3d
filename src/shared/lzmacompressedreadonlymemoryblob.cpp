#include "shared/lzmacompressedreadonlymemoryblob.h"

#include "shared/compressedbytes.h"

namespace shared
{

TLZMACompressedReadOnlyMemoryBlob::TLZMACompressedReadOnlyMemoryBlob(const QString& FilePath)
    : TReadOnlyMemoryBlob(FilePath)
{
}

TLZMACompressedReadOnlyMemoryBlob::TLZMACompressedReadOnlyMemoryBlob(const QByteArray& Bytes)
    : TReadOnlyMemoryBlob(Bytes)
{
}

QByteArray TLZMACompressedReadOnlyMemoryBlob::data() const
{
    const QByteArray& stored = storedBytes();
    QByteArray result = unpackCompressedBytes(stored);
    // Bytes that could not be unpacked come back as they are, and for a file blob those are the
    // mapping: the caller would be left holding memory that goes away with the blob.
    if (!stored.isEmpty() && result.constData() == stored.constData())
    {
        return QByteArray(result.constData(), result.size());
    }
    return result;
}

} // namespace shared
