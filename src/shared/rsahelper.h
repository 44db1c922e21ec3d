#pragma once

#include <QtCore/QByteArray>

#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

namespace shared
{

// Raw RSA public-key encryption of the login block. There is no built-in key: the modulus
// comes from configuration through setPublicKey, and encrypt refuses to run without one.
class TRsaHelper
{
public:
    TRsaHelper();
    virtual ~TRsaHelper();

    TRsaHelper(const TRsaHelper&) = delete;
    TRsaHelper& operator=(const TRsaHelper&) = delete;

    // Modulus as an unsigned big-endian byte string; e = 65537. A key that fails validation is
    // std::runtime_error "Rsa public key validation failed" and the previous key stays.
    virtual void setPublicKey(const QByteArray& Modulus);
    // Pads the block with random bytes to the modulus length, then computes block^e mod n.
    // Returns exactly the modulus length in bytes, leading zeros kept. No padding scheme: the
    // block must start with a zero byte (which keeps it below the modulus) and be at most the
    // modulus length; any other block is std::invalid_argument, refused before padding. Without
    // a key: std::runtime_error.
    virtual QByteArray encrypt(const QByteArray& Block);

private:
    CryptoPP::RSAFunction m_PublicKey;
    CryptoPP::AutoSeededRandomPool m_RandomPool;
    bool m_HasKey = false;
};

} // namespace shared
