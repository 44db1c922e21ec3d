/*
 * Encrypts a login block with textbook RSA, using a configured modulus and the fixed exponent
 * 65537. setPublicKey must succeed before encrypt can be used; it replaces the stored key only
 * after Crypto++ has validated the candidate. encrypt checks the block, fills it to the modulus
 * byte length with random bytes, checks that it is below the modulus, and applies the public
 * function. The result is written at the full modulus length.
 */
#include "shared/rsahelper.h"

#include <cryptopp/integer.h>

#include <stdexcept>

namespace shared
{

namespace
{

constexpr long kPublicExponent = 65537;
// The level passed to Validate; Crypto++ levels run from 0, the cheapest, to 3, the most thorough.
constexpr unsigned int kValidationLevel = 3;

} // namespace

TRsaHelper::TRsaHelper() = default;

TRsaHelper::~TRsaHelper() = default;

void TRsaHelper::setPublicKey(const QByteArray& Modulus)
{
    const CryptoPP::Integer n(reinterpret_cast<const unsigned char*>(Modulus.constData()),
                              static_cast<std::size_t>(Modulus.size()), CryptoPP::Integer::UNSIGNED,
                              CryptoPP::BIG_ENDIAN_ORDER);
    CryptoPP::RSAFunction candidate;
    candidate.Initialize(n, CryptoPP::Integer(kPublicExponent));
    if (!candidate.Validate(m_RandomPool, kValidationLevel))
    {
        throw std::runtime_error("Rsa public key validation failed");
    }
    m_PublicKey = candidate;
    m_HasKey = true;
}

QByteArray TRsaHelper::encrypt(const QByteArray& Block)
{
    if (!m_HasKey)
    {
        throw std::runtime_error("Rsa public key is not set");
    }
    const CryptoPP::Integer& n = m_PublicKey.GetModulus();
    // The modulus byte length, which is 128 for a 1024-bit modulus, and the fixed length of both
    // the padded block and the result.
    const int length = static_cast<int>((n - CryptoPP::Integer::One()).MinEncodedSize());

    // The server decrypts exactly the modulus length and expects the block's zero byte first;
    // anything else would reach it as a garbled login.
    if (Block.size() > length)
    {
        throw std::invalid_argument("Rsa block is longer than the modulus");
    }
    if (Block.isEmpty() || Block.at(0) != '\0')
    {
        throw std::invalid_argument("Rsa block does not start with a zero byte");
    }
    QByteArray padded(Block);
    if (padded.size() < length)
    {
        const int start = padded.size();
        padded.resize(length);
        // The random bytes go after the caller's bytes, so the leading zero byte stays first.
        m_RandomPool.GenerateBlock(reinterpret_cast<unsigned char*>(padded.data()) + start,
                                   static_cast<std::size_t>(length - start));
    }
    const CryptoPP::Integer x(reinterpret_cast<const unsigned char*>(padded.constData()),
                              static_cast<std::size_t>(padded.size()), CryptoPP::Integer::UNSIGNED,
                              CryptoPP::BIG_ENDIAN_ORDER);
    // Raw RSA silently reduces a value at or above n, which the server would decrypt to garbage.
    if (x >= n)
    {
        throw std::invalid_argument("Rsa block is not below the modulus");
    }
    const CryptoPP::Integer y = m_PublicKey.ApplyFunction(x);
    QByteArray result(length, Qt::Uninitialized);
    // Encode pads the result with leading zeros to the fixed length, so a small result still comes
    // out at full size.
    y.Encode(reinterpret_cast<unsigned char*>(result.data()), static_cast<std::size_t>(length),
             CryptoPP::Integer::UNSIGNED);
    return result;
}

} // namespace shared
