#include "shared/lzmacompressedreadonlymemoryblob.h"

#include "shared/compressedbytes.h"

namespace shared
{

TLZMACompressedReadOnlyMemoryBlob::TLZMACompressedReadOnlyMemoryBlob(const QString& filePath)
    : TReadOnlyMemoryBlob(filePath)
{
}

TLZMACompressedReadOnlyMemoryBlob::TLZMACompressedReadOnlyMemoryBlob(const QByteArray& bytes)
    : TReadOnlyMemoryBlob(bytes)
{
}

QByteArray TLZMACompressedReadOnlyMemoryBlob::data() const
{
    return unpackCompressedBytes(storedBytes());
}

} // namespace shared
