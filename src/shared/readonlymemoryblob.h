#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace shared
{

// The bytes of a file, mapped into memory for the blob's lifetime instead of being read; or a
// shared copy of bytes already in memory. Read-only after construction, so `data` may be called
// from any thread.
class TReadOnlyMemoryBlob
{
public:
    // Maps the whole file; throws std::runtime_error "I/O error on file <name>: <reason>" when the
    // file cannot be opened, sized or mapped.
    explicit TReadOnlyMemoryBlob(const QString& FilePath);
    explicit TReadOnlyMemoryBlob(const QByteArray& Bytes);
    virtual ~TReadOnlyMemoryBlob();

    TReadOnlyMemoryBlob(const TReadOnlyMemoryBlob&) = delete;
    TReadOnlyMemoryBlob& operator=(const TReadOnlyMemoryBlob&) = delete;

    virtual QByteArray data() const;

protected:
    // The stored bytes as they are (for a file blob: the mapping itself).
    const QByteArray& storedBytes() const { return m_Bytes; }

private:
    QFile m_File;
    QByteArray m_Bytes;
};

} // namespace shared
