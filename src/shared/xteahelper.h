#pragma once

#include <QtCore/QByteArray>

#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>
#include <cryptopp/tea.h>

namespace shared
{

// XTEA in ECB mode over the game connection's frames. The cipher works on big-endian words;
// data and key are converted from the helper's word byte order (the values of
// QDataStream::ByteOrder: 0 big-endian, 1 little-endian) around it.
class TXteaHelper
{
public:
    // A fresh random key is drawn at construction.
    explicit TXteaHelper(int WordByteOrder);
    virtual ~TXteaHelper();

    TXteaHelper(const TXteaHelper&) = delete;
    TXteaHelper& operator=(const TXteaHelper&) = delete;

    // A key that is not 16 bytes is std::invalid_argument "XTEA Keylength is invalid" and the
    // previous key stays in force.
    virtual void setKey(const QByteArray& Key);
    // The 16 stored key bytes (converted to big-endian words), as a copy.
    virtual QByteArray key() const;
    // Pads with random bytes to a multiple of 8; the caller knows the real length.
    virtual QByteArray encrypt(const QByteArray& PlainText);
    // std::invalid_argument "Wrong size of data to decrypt" unless the length is a multiple of 8.
    // Padding is left in place.
    virtual QByteArray decrypt(const QByteArray& CipherText);

private:
    void processInPlace(CryptoPP::StreamTransformation& Cipher, QByteArray& Data) const;

    int m_WordByteOrder;
    CryptoPP::AutoSeededRandomPool m_RandomPool;
    CryptoPP::SecByteBlock m_Key;
    CryptoPP::ECB_Mode<CryptoPP::XTEA>::Encryption m_Encryptor;
    CryptoPP::ECB_Mode<CryptoPP::XTEA>::Decryption m_Decryptor;
};

} // namespace shared
