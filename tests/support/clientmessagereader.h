#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cryptopp/rsa.h>

#include <cstdint>
#include <optional>

namespace quelm::test
{

// The login message as the test game server reads it, its RSA block already decrypted.
struct TDecodedLogin
{
    std::uint16_t clientOs = 0;
    std::uint16_t protocolVersion = 0;
    std::uint32_t clientVersion = 0;
    std::uint16_t contentVersion = 0;
    std::uint8_t loginKind = 0;
    // The block's layout was sound (leading zero, key, zero, two strings, two values).
    bool blockValid = false;
    QByteArray xteaKey;
    QString sessionKey;
    QString characterName;
    std::uint32_t challengeNumber = 0;
    std::uint8_t challengeByte = 0;
};

struct TDecodedClientMessage
{
    std::uint8_t opcode = 0;
    QByteArray payload;
    // The reader knows the layout and the payload had exactly its bytes.
    bool complete = false;
    std::optional<TDecodedLogin> login;
};

// Reads client message payloads (opcode first, little-endian fields) from their wire layouts,
// written apart from the client's translator so that the two check each other. It knows the
// login (its RSA block decrypted with the server's private key) and the messages without
// fields; any other message is returned with its opcode and bytes, marked incomplete.
class TClientMessageReader
{
public:
    explicit TClientMessageReader(const CryptoPP::InvertibleRSAFunction& PrivateKey);

    TDecodedClientMessage read(const QByteArray& Payload) const;

    static bool hasNoFields(std::uint8_t Opcode);

private:
    TDecodedLogin readLogin(const QByteArray& Payload, bool& Complete) const;
    bool readLoginBlock(const QByteArray& Plain, TDecodedLogin& Login) const;

    const CryptoPP::InvertibleRSAFunction& m_PrivateKey;
};

} // namespace quelm::test
