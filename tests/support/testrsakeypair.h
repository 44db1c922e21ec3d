#pragma once

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cryptopp/integer.h>
#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <cstddef>
#include <memory>

namespace quelm::test
{

// `value` as exactly `length` big-endian bytes.
QByteArray encodeUnsigned(const CryptoPP::Integer& Value, std::size_t Length);
// Big-endian bytes as a non-negative integer.
CryptoPP::Integer decodeUnsigned(const QByteArray& Bytes);

// A fresh 1024-bit RSA key pair with public exponent 65537, for checking what the client
// encrypts with the public half. Generating it is slow: a suite makes one and shares it.
class TTestRsaKeyPair
{
public:
    TTestRsaKeyPair();

    const CryptoPP::InvertibleRSAFunction& privateKey() const;
    // The modulus as the 128 bytes the client is configured with.
    QByteArray modulus() const;
    // The raw private function of `value`, as 128 bytes.
    QByteArray applyPrivate(const CryptoPP::Integer& Value);
    // The raw private function of a 128-byte block the client encrypted.
    QByteArray decrypt(const QByteArray& CipherText);

private:
    CryptoPP::AutoSeededRandomPool m_Random;
    CryptoPP::InvertibleRSAFunction m_PrivateKey;
};

// A fixture whose suite shares one key pair, made before its first test and dropped after its last.
class TRsaKeyPairTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static std::unique_ptr<TTestRsaKeyPair> s_keyPair;
};

} // namespace quelm::test
