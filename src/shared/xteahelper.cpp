#include "shared/xteahelper.h"

#include <algorithm>
#include <stdexcept>

namespace shared
{

namespace
{

constexpr int kBigEndian = 0;
constexpr int kLittleEndian = 1;
constexpr int kKeyLength = 16;
constexpr int kBlockLength = 8;

// Converting between the two orders is the same byte reversal of every whole 32-bit word in
// either direction; a trailing partial word cannot occur for keys or 8-byte blocks.
void reverseWordBytes(unsigned char* data, std::size_t length)
{
    for (std::size_t offset = 0; offset + 4 <= length; offset += 4)
    {
        std::swap(data[offset], data[offset + 3]);
        std::swap(data[offset + 1], data[offset + 2]);
    }
}

} // namespace

TXteaHelper::TXteaHelper(int wordByteOrder) : m_wordByteOrder(wordByteOrder), m_key(kKeyLength)
{
    if (wordByteOrder != kBigEndian && wordByteOrder != kLittleEndian)
    {
        throw std::invalid_argument("XTEA word byte order must be 0 or 1");
    }
    m_randomPool.GenerateBlock(m_key.data(), m_key.size());
    m_encryptor.SetKey(m_key.data(), m_key.size());
    m_decryptor.SetKey(m_key.data(), m_key.size());
}

TXteaHelper::~TXteaHelper() = default;

void TXteaHelper::setKey(const QByteArray& key)
{
    if (key.size() != kKeyLength)
    {
        throw std::invalid_argument("XTEA Keylength is invalid");
    }
    std::copy(key.constBegin(), key.constEnd(), reinterpret_cast<char*>(m_key.data()));
    if (m_wordByteOrder == kLittleEndian)
    {
        reverseWordBytes(m_key.data(), m_key.size());
    }
    m_encryptor.SetKey(m_key.data(), m_key.size());
    m_decryptor.SetKey(m_key.data(), m_key.size());
}

QByteArray TXteaHelper::key() const
{
    return QByteArray(reinterpret_cast<const char*>(m_key.data()), static_cast<int>(m_key.size()));
}

void TXteaHelper::processInPlace(CryptoPP::StreamTransformation& cipher, QByteArray& data) const
{
    if (data.isEmpty())
    {
        return;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    const auto length = static_cast<std::size_t>(data.size());
    if (m_wordByteOrder == kLittleEndian)
    {
        reverseWordBytes(bytes, length);
    }
    cipher.ProcessData(bytes, bytes, length);
    if (m_wordByteOrder == kLittleEndian)
    {
        reverseWordBytes(bytes, length);
    }
}

QByteArray TXteaHelper::encrypt(const QByteArray& plainText)
{
    const int padding = (kBlockLength - plainText.size() % kBlockLength) % kBlockLength;
    QByteArray data(plainText.size() + padding, Qt::Uninitialized);
    std::copy(plainText.constBegin(), plainText.constEnd(), data.begin());
    if (padding > 0)
    {
        m_randomPool.GenerateBlock(reinterpret_cast<unsigned char*>(data.data()) + plainText.size(),
                                   static_cast<std::size_t>(padding));
    }
    processInPlace(m_encryptor, data);
    return data;
}

QByteArray TXteaHelper::decrypt(const QByteArray& cipherText)
{
    if (cipherText.size() % kBlockLength != 0)
    {
        throw std::invalid_argument("Wrong size of data to decrypt");
    }
    QByteArray data(cipherText);
    data.detach();
    processInPlace(m_decryptor, data);
    return data;
}

} // namespace shared
