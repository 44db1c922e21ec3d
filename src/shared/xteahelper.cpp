/*
 * Encrypts and decrypts whole 8-byte blocks under one 16-byte key that both cipher objects share.
 * The key is drawn at random at construction and can be replaced through setKey. In little-endian
 * order, the bytes of each 32-bit word are reversed before the cipher runs and reversed back after
 * it. setKey reverses the stored key the same way, so the cipher only ever sees big-endian words.
 */
#include "shared/xteahelper.h"

#include <algorithm>
#include <stdexcept>

namespace shared
{

namespace
{

// These are the same numbers as QDataStream::ByteOrder, and the constructor accepts no others.
constexpr int kBigEndian = 0;
constexpr int kLittleEndian = 1;
constexpr int kKeyLength = 16;
constexpr int kBlockLength = 8;

// Converting between the two orders is the same byte reversal of every whole 32-bit word in
// either direction; a trailing partial word cannot occur for keys or 8-byte blocks.
void reverseWordBytes(unsigned char* pData, std::size_t Length)
{
    for (std::size_t offset = 0; offset + 4 <= Length; offset += 4)
    {
        std::swap(pData[offset], pData[offset + 3]);
        std::swap(pData[offset + 1], pData[offset + 2]);
    }
}

} // namespace

// m_Key is sized in the initializer list, so GenerateBlock below fills all 16 bytes; an invalid
// order throws before any key is drawn.
TXteaHelper::TXteaHelper(int WordByteOrder) : m_WordByteOrder(WordByteOrder), m_Key(kKeyLength)
{
    if (WordByteOrder != kBigEndian && WordByteOrder != kLittleEndian)
    {
        throw std::invalid_argument("XTEA word byte order must be 0 or 1");
    }
    // The random key is used as stored, without the little-endian reversal that setKey applies.
    m_RandomPool.GenerateBlock(m_Key.data(), m_Key.size());
    m_Encryptor.SetKey(m_Key.data(), m_Key.size());
    m_Decryptor.SetKey(m_Key.data(), m_Key.size());
}

TXteaHelper::~TXteaHelper() = default;

void TXteaHelper::setKey(const QByteArray& Key)
{
    if (Key.size() != kKeyLength)
    {
        throw std::invalid_argument("XTEA Keylength is invalid");
    }
    std::copy(Key.constBegin(), Key.constEnd(), reinterpret_cast<char*>(m_Key.data()));
    if (m_WordByteOrder == kLittleEndian)
    {
        reverseWordBytes(m_Key.data(), m_Key.size());
    }
    m_Encryptor.SetKey(m_Key.data(), m_Key.size());
    m_Decryptor.SetKey(m_Key.data(), m_Key.size());
}

QByteArray TXteaHelper::key() const
{
    return QByteArray(reinterpret_cast<const char*>(m_Key.data()), static_cast<int>(m_Key.size()));
}

void TXteaHelper::processInPlace(CryptoPP::StreamTransformation& Cipher, QByteArray& Data) const
{
    if (Data.isEmpty())
    {
        return;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(Data.data());
    const auto length = static_cast<std::size_t>(Data.size());
    if (m_WordByteOrder == kLittleEndian)
    {
        reverseWordBytes(bytes, length);
    }
    Cipher.ProcessData(bytes, bytes, length);
    if (m_WordByteOrder == kLittleEndian)
    {
        reverseWordBytes(bytes, length);
    }
}

QByteArray TXteaHelper::encrypt(const QByteArray& PlainText)
{
    // Rounds the length up to the next multiple of 8: 13 bytes get 3 padding bytes (16 in all),
    // and 16 bytes get none.
    const int padding = (kBlockLength - PlainText.size() % kBlockLength) % kBlockLength;
    QByteArray data(PlainText.size() + padding, Qt::Uninitialized);
    std::copy(PlainText.constBegin(), PlainText.constEnd(), data.begin());
    if (padding > 0)
    {
        m_RandomPool.GenerateBlock(reinterpret_cast<unsigned char*>(data.data()) + PlainText.size(),
                                   static_cast<std::size_t>(padding));
    }
    processInPlace(m_Encryptor, data);
    return data;
}

QByteArray TXteaHelper::decrypt(const QByteArray& CipherText)
{
    if (CipherText.size() % kBlockLength != 0)
    {
        throw std::invalid_argument("Wrong size of data to decrypt");
    }
    QByteArray data(CipherText);
    // Gives data its own buffer, so processing in place leaves CipherText as it was.
    data.detach();
    processInPlace(m_Decryptor, data);
    return data;
}

} // namespace shared
