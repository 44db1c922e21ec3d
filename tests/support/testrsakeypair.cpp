/*
 * Provides big-endian integer helpers and an RSA key pair for checking what the client encrypts.
 * The pair generates a 1024-bit private key at construction, exports its modulus as a fixed-length
 * block, and applies the raw private function to decoded ciphertext. The fixture's static pointer
 * holds one pair from suite setup to suite teardown.
 */
#include "support/testrsakeypair.h"

namespace quelm::test
{

namespace
{

// 1024-bit key divided by 8 gives 128 bytes, the length of the modulus and of every
// private-function result.
constexpr std::size_t BlockSize = 128;

} // namespace

QByteArray encodeUnsigned(const CryptoPP::Integer& Value, std::size_t Length)
{
    QByteArray bytes(static_cast<int>(Length), '\0');
    // Encode writes the value right-aligned, with leading zero bytes up to Length, so small
    // results keep the fixed block size.
    Value.Encode(reinterpret_cast<unsigned char*>(bytes.data()), Length, CryptoPP::Integer::UNSIGNED);
    return bytes;
}

CryptoPP::Integer decodeUnsigned(const QByteArray& Bytes)
{
    return CryptoPP::Integer(reinterpret_cast<const unsigned char*>(Bytes.constData()),
                             static_cast<std::size_t>(Bytes.size()), CryptoPP::Integer::UNSIGNED,
                             CryptoPP::BIG_ENDIAN_ORDER);
}

TTestRsaKeyPair::TTestRsaKeyPair()
{
    m_PrivateKey.Initialize(m_Random, 1024, CryptoPP::Integer(65537));
}

const CryptoPP::InvertibleRSAFunction& TTestRsaKeyPair::privateKey() const
{
    return m_PrivateKey;
}

QByteArray TTestRsaKeyPair::modulus() const
{
    return encodeUnsigned(m_PrivateKey.GetModulus(), BlockSize);
}

QByteArray TTestRsaKeyPair::applyPrivate(const CryptoPP::Integer& Value)
{
    return encodeUnsigned(m_PrivateKey.CalculateInverse(m_Random, Value), BlockSize);
}

QByteArray TTestRsaKeyPair::decrypt(const QByteArray& CipherText)
{
    return applyPrivate(decodeUnsigned(CipherText));
}

std::unique_ptr<TTestRsaKeyPair> TRsaKeyPairTest::s_keyPair;

// Generating a key is slow, so it is done once per suite rather than per test.
void TRsaKeyPairTest::SetUpTestSuite()
{
    s_keyPair = std::make_unique<TTestRsaKeyPair>();
}

void TRsaKeyPairTest::TearDownTestSuite()
{
    s_keyPair.reset();
}

} // namespace quelm::test
