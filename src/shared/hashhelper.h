#pragma once

#include <QtCore/QByteArray>

namespace shared
{

// Adler-32 and SHA-256 digests with their checks. A mismatch is reported as false; the caller
// decides what it means.
class THashHelper
{
public:
    THashHelper() = default;
    virtual ~THashHelper();

    // 4 bytes, big-endian: the high sum first, then the low sum.
    virtual QByteArray adler32(const QByteArray& Data) const;
    // 32 bytes.
    virtual QByteArray sha256(const QByteArray& Data) const;
    // The first 4 bytes of `expectedChecksum` are read little-endian when `byteOrder` is 1
    // (QDataStream::LittleEndian), big-endian otherwise; fewer than 4 bytes never match.
    virtual bool verifyAdler32(const QByteArray& ExpectedChecksum, const QByteArray& Data,
                               int ByteOrder) const;
    virtual bool verifySha256(const QByteArray& Data, const QByteArray& ExpectedDigest) const;
};

} // namespace shared
