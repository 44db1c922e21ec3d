#include "shared/hashhelper.h"

#include <cryptopp/adler32.h>
#include <cryptopp/sha.h>

#include <cstdint>

namespace shared
{

namespace
{

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

std::uint32_t bigEndianWord(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

std::uint32_t littleEndianWord(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[1]) << 8) | std::uint32_t(bytes[0]);
}

} // namespace

THashHelper::~THashHelper() = default;

QByteArray THashHelper::adler32(const QByteArray& data) const
{
    QByteArray digest(CryptoPP::Adler32::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::Adler32().CalculateDigest(reinterpret_cast<unsigned char*>(digest.data()), bytesOf(data),
                                        static_cast<std::size_t>(data.size()));
    return digest;
}

QByteArray THashHelper::sha256(const QByteArray& data) const
{
    QByteArray digest(CryptoPP::SHA256::DIGESTSIZE, Qt::Uninitialized);
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<unsigned char*>(digest.data()), bytesOf(data),
                                       static_cast<std::size_t>(data.size()));
    return digest;
}

bool THashHelper::verifyAdler32(const QByteArray& expectedChecksum, const QByteArray& data,
                                int byteOrder) const
{
    if (expectedChecksum.size() < CryptoPP::Adler32::DIGESTSIZE)
    {
        return false;
    }
    const QByteArray computed = adler32(data);
    const std::uint32_t expected = byteOrder == 1 ? littleEndianWord(bytesOf(expectedChecksum))
                                                  : bigEndianWord(bytesOf(expectedChecksum));
    return bigEndianWord(bytesOf(computed)) == expected;
}

bool THashHelper::verifySha256(const QByteArray& data, const QByteArray& expectedDigest) const
{
    return sha256(data) == expectedDigest;
}

} // namespace shared
