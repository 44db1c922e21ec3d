/*
 * Decodes client payloads for tests. read takes the opcode from the first byte: opcode 10 goes to
 * readLogin, a listed field-less opcode is complete only when the payload is that single byte, and
 * any other opcode is returned incomplete. readLogin reads the plain little-endian fields through
 * a TCursor, decrypts the following block with the private key and hands the plain bytes to
 * readLoginBlock.
 */
#include "clientmessagereader.h"

#include <cryptopp/osrng.h>

#include <QtCore/QtEndian>

#include <algorithm>
#include <array>
#include <vector>

namespace quelm::test
{

namespace
{

// A bounds-checked cursor over a byte array.
class TCursor
{
public:
    // Keeps a reference to the bytes, so the array must outlive the cursor; the u8, u16, u32 and
    // bytes readers do not check bounds, so callers call has first.
    explicit TCursor(const QByteArray& Bytes, int Start = 0) : m_Bytes(Bytes), m_Position(Start) {}

    // Negative counts fail; at position 3 of 10 bytes, has(7) is true and has(8) is false.
    bool has(int Count) const { return Count >= 0 && m_Position + Count <= m_Bytes.size(); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(m_Bytes.at(m_Position++)); }
    std::uint16_t u16()
    {
        const auto value = qFromLittleEndian<std::uint16_t>(m_Bytes.constData() + m_Position);
        m_Position += 2;
        return value;
    }
    std::uint32_t u32()
    {
        const auto value = qFromLittleEndian<std::uint32_t>(m_Bytes.constData() + m_Position);
        m_Position += 4;
        return value;
    }
    QByteArray bytes(int Count)
    {
        const QByteArray value = m_Bytes.mid(m_Position, Count);
        m_Position += Count;
        return value;
    }
    // Reads a two-byte length, then that many Latin-1 bytes; on failure Value is left unchanged.
    bool string(QString& Value)
    {
        if (!has(2))
        {
            return false;
        }
        const int length = u16();
        if (!has(length))
        {
            return false;
        }
        Value = QString::fromLatin1(bytes(length));
        return true;
    }
    int position() const { return m_Position; }
    int remaining() const { return m_Bytes.size() - m_Position; }

private:
    const QByteArray& m_Bytes;
    int m_Position;
};

// Opcodes that hasNoFields reports as carrying no fields.
constexpr std::array<std::uint8_t, 30> NoFieldOpcodes{15,  20,  29,  30,  101, 102, 103, 104, 105, 106,
                                                      107, 108, 109, 111, 112, 113, 114, 124, 127, 128,
                                                      151, 155, 158, 167, 170, 190, 210, 215, 240, 244};

// The sizes of the plain login fields in read order (two u16, a u32, a u16 and a u8), 11 bytes in
// all.
constexpr int LoginPlainFieldsLength = 2 + 2 + 4 + 2 + 1;

} // namespace

TClientMessageReader::TClientMessageReader(const CryptoPP::InvertibleRSAFunction& PrivateKey)
    : m_PrivateKey(PrivateKey)
{
}

bool TClientMessageReader::hasNoFields(std::uint8_t Opcode)
{
    return std::find(NoFieldOpcodes.begin(), NoFieldOpcodes.end(), Opcode) != NoFieldOpcodes.end();
}

TDecodedClientMessage TClientMessageReader::read(const QByteArray& Payload) const
{
    TDecodedClientMessage message;
    message.payload = Payload;
    // An empty payload gives opcode 0, incomplete, with no login.
    if (Payload.isEmpty())
    {
        return message;
    }
    message.opcode = static_cast<std::uint8_t>(Payload.at(0));
    if (message.opcode == 10)
    {
        bool complete = false;
        message.login = readLogin(Payload, complete);
        message.complete = complete;
    }
    else if (hasNoFields(message.opcode))
    {
        message.complete = Payload.size() == 1;
    }
    return message;
}

TDecodedLogin TClientMessageReader::readLogin(const QByteArray& Payload, bool& Complete) const
{
    TDecodedLogin login;
    // The encrypted block is as long as the modulus in bytes.
    const int modulusLength = static_cast<int>(m_PrivateKey.GetModulus().ByteCount());
    TCursor cursor(Payload, 1);
    // Complete only when the bytes after the opcode are exactly the plain fields plus one block; a
    // 128-byte modulus needs 139 bytes.
    Complete = cursor.remaining() == LoginPlainFieldsLength + modulusLength;
    if (!cursor.has(LoginPlainFieldsLength))
    {
        Complete = false;
        return login;
    }
    login.clientOs = cursor.u16();
    login.protocolVersion = cursor.u16();
    login.clientVersion = cursor.u32();
    login.contentVersion = cursor.u16();
    login.loginKind = cursor.u8();
    if (!cursor.has(modulusLength))
    {
        Complete = false;
        return login;
    }
    const QByteArray cipher = cursor.bytes(modulusLength);
    CryptoPP::AutoSeededRandomPool randomPool;
    const CryptoPP::Integer cipherNumber(reinterpret_cast<const CryptoPP::byte*>(cipher.constData()),
                                         cipher.size());
    // A cipher at or above the modulus cannot be decrypted, so the login returns with blockValid
    // false and Complete as already computed.
    if (cipherNumber >= m_PrivateKey.GetModulus())
    {
        return login;
    }
    const CryptoPP::Integer plainNumber = m_PrivateKey.CalculateInverse(randomPool, cipherNumber);
    std::vector<CryptoPP::byte> plain(static_cast<std::size_t>(modulusLength));
    // Encode writes the number big-endian and zero-padded to the full length, so the block's
    // leading zero byte is kept.
    plainNumber.Encode(plain.data(), plain.size());
    login.blockValid =
        readLoginBlock(QByteArray(reinterpret_cast<const char*>(plain.data()), modulusLength), login);
    return login;
}

bool TClientMessageReader::readLoginBlock(const QByteArray& Plain, TDecodedLogin& Login) const
{
    TCursor cursor(Plain);
    // Checks all 18 bytes (zero, 16-byte key, zero) at once, so the key and the second zero are
    // read without further checks.
    if (!cursor.has(1 + 16 + 1) || cursor.u8() != 0)
    {
        return false;
    }
    Login.xteaKey = cursor.bytes(16);
    if (cursor.u8() != 0)
    {
        return false;
    }
    // Each string checks its own length, then 5 bytes must remain for the u32 and u8; any bytes
    // left after them are ignored.
    if (!cursor.string(Login.sessionKey) || !cursor.string(Login.characterName) || !cursor.has(5))
    {
        return false;
    }
    Login.challengeNumber = cursor.u32();
    Login.challengeByte = cursor.u8();
    return true;
}

} // namespace quelm::test
