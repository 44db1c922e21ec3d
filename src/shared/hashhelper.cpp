/*
 * Computes Adler-32 and SHA-256 digests with Crypto++ into new byte arrays and compares them with
 * expected values. verifyAdler32 reads the expected checksum in the caller's byte order and
 * compares it as a number with the computed digest read big-endian, so a checksum stored either
 * way can match. verifySha256 compares the bytes directly.
 */
#include "shared/hashhelper.h"

#include <cryptopp/adler32.h>
#include <cryptopp/sha.h>

#include <cstdint>

namespace shared
{

namespace
{

const unsigned char* bytesOf(const QByteArray& Data)
{
    return reinterpret_cast<const unsigned char*>(Data.constData());
}

// Bytes 12 34 56 78 give 0x12345678 here; littleEndianWord reads the same bytes as 0x78563412.
std::uint32_t bigEndianWord(const unsigned char* pBytes)
{
    return (std::uint32_t(pBytes[0]) << 24) | (std::uint32_t(pBytes[1]) << 16) |
           (std::uint32_t(pBytes[2]) << 8) | std::uint32_t(pBytes[3]);
}

std::uint32_t littleEndianWord(const unsigned char* pBytes)
{
    return (std::uint32_t(pBytes[3]) << 24) | (std::uint32_t(pBytes[2]) << 16) |
           (std::uint32_t(pBytes[1]) << 8) | std::uint32_t(pBytes[0]);
}

} // namespace

THashHelper::~THashHelper() = default;

QByteArray THashHelper::adler32(const QByteArray& Data) const
{
    QByteArray digest(CryptoPP::Adler32::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::Adler32().CalculateDigest(reinterpret_cast<unsigned char*>(digest.data()), bytesOf(Data),
                                        static_cast<std::size_t>(Data.size()));
    return digest;
}

QByteArray THashHelper::sha256(const QByteArray& Data) const
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<unsigned char*>(digest.data()), bytesOf(Data),
                                       static_cast<std::size_t>(Data.size()));
    return digest;
}

bool THashHelper::verifyAdler32(const QByteArray& ExpectedChecksum, const QByteArray& Data,
                                int ByteOrder) const
{
    // Checked before either word reader runs, so a short checksum is never read past its end;
    // bytes after the fourth are ignored.
    if (ExpectedChecksum.size() < CryptoPP::Adler32::DIGESTSIZE)
    {
        return false;
    }
    const QByteArray computed = adler32(Data);
    const std::uint32_t expected = ByteOrder == 1 ? littleEndianWord(bytesOf(ExpectedChecksum))
                                                  : bigEndianWord(bytesOf(ExpectedChecksum));
    // adler32 writes its digest big-endian, so reading it the same way gives the plain sum to
    // compare.
    return bigEndianWord(bytesOf(computed)) == expected;
}

bool THashHelper::verifySha256(const QByteArray& Data, const QByteArray& ExpectedDigest) const
{
    // QByteArray equality also compares lengths, so an expected digest of any length other than 32
    // never matches.
    return sha256(Data) == ExpectedDigest;
}

} // namespace shared
