#include "support/testrsakeypair.h"

namespace quelm::test
{

namespace
{

constexpr std::size_t BlockSize = 128;

} // namespace

QByteArray encodeUnsigned(const CryptoPP::Integer& value, std::size_t length)
{
    QByteArray bytes(static_cast<int>(length), '\0');
    value.Encode(reinterpret_cast<unsigned char*>(bytes.data()), length, CryptoPP::Integer::UNSIGNED);
    return bytes;
}

CryptoPP::Integer decodeUnsigned(const QByteArray& bytes)
{
    return CryptoPP::Integer(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()), CryptoPP::Integer::UNSIGNED,
                             CryptoPP::BIG_ENDIAN_ORDER);
}

TTestRsaKeyPair::TTestRsaKeyPair()
{
    m_privateKey.Initialize(m_random, 1024, CryptoPP::Integer(65537));
}

const CryptoPP::InvertibleRSAFunction& TTestRsaKeyPair::privateKey() const
{
    return m_privateKey;
}

QByteArray TTestRsaKeyPair::modulus() const
{
    return encodeUnsigned(m_privateKey.GetModulus(), BlockSize);
}

QByteArray TTestRsaKeyPair::applyPrivate(const CryptoPP::Integer& value)
{
    return encodeUnsigned(m_privateKey.CalculateInverse(m_random, value), BlockSize);
}

QByteArray TTestRsaKeyPair::decrypt(const QByteArray& cipherText)
{
    return applyPrivate(decodeUnsigned(cipherText));
}

std::unique_ptr<TTestRsaKeyPair> TRsaKeyPairTest::s_keyPair;

void TRsaKeyPairTest::SetUpTestSuite()
{
    s_keyPair = std::make_unique<TTestRsaKeyPair>();
}

void TRsaKeyPairTest::TearDownTestSuite()
{
    s_keyPair.reset();
}

} // namespace quelm::test
