#pragma once

#include "shared/readonlymemoryblob.h"

namespace shared
{

// A file blob whose file holds framed compressed bytes; only the compressed mapping is kept and
// every `data` call unpacks anew, so callers that need the bytes twice keep the result.
class TLZMACompressedReadOnlyMemoryBlob : public TReadOnlyMemoryBlob
{
public:
    explicit TLZMACompressedReadOnlyMemoryBlob(const QString& FilePath);
    explicit TLZMACompressedReadOnlyMemoryBlob(const QByteArray& Bytes);

    QByteArray data() const override;
};

} // namespace shared
