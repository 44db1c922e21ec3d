#pragma once

#include "mapwalkvolume.h"
#include "wireobjectkinds.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace quelm::protobuf::protocol
{
class GameserverMessage;
}

namespace quelm::test
{

// Writes server messages in the game protocol's wire form, for the test game server and the
// session-recording writer: the opcode byte, then the message's fields, little-endian, strings
// Latin-1 behind a u16 length. It is written independently of the client's translator so that
// each checks the other.
//
// Like the client, the encoder keeps the player's current position (initially (10, 8, 7)), which
// the full-map, row, column and floor messages set or move and which decides the fields those
// messages cover. Map areas are given in one of two forms:
// - positional: every MapField carries MapFieldExtraData with its coordinate (or the area has no
//   fields at all); the encoder puts the fields in walk order, writes the skip counts and fills
//   the gaps with empty fields. A present skip_count must agree with the positions, except that
//   the last field may skip one field more than the walk has left, which the client accepts.
// - literal: no MapField carries a coordinate; the fields are written in the given order with
//   their own skip counts, which must cover the walk exactly (or overshoot by one in the last).
// An area decoded by the client is positional and comes back byte for byte.
//
// Which envelope extension is encoded: the one typed message present; an envelope without one
// is encoded from its `type` alone (all fields default); GameserverMessageUnknown writes its raw
// opcode byte and nothing else. GameserverMessageExtraData is ignored.
//
// Values the wire cannot carry (a second typed message, a field the message's layout has no room
// for, a list longer than its count can say, an id that collides with the map field terminator)
// are std::invalid_argument; the output and the current position are then left as they were.
class TServerMessageEncoder
{
public:
    static constexpr TWireCoordinate initialPosition{10, 8, 7};

    explicit TServerMessageEncoder(TWireObjectKinds ObjectKinds = TWireObjectKinds());

    // Appends the message's bytes to `output`.
    void encode(const protobuf::protocol::GameserverMessage& Envelope, QByteArray& Output);
    QByteArray encode(const protobuf::protocol::GameserverMessage& Envelope);
    // All messages one after the other, as one frame payload or recorded packet carries them.
    QByteArray encodeAll(const std::vector<protobuf::protocol::GameserverMessage>& Envelopes);

    TWireCoordinate currentPosition() const;
    // For tests that start from a known state without sending a full map first.
    void setCurrentPosition(const TWireCoordinate& Position);

    const TWireObjectKinds& objectKinds() const;

    // The opcode the envelope is written with (the rules above); std::invalid_argument when none.
    static std::uint8_t opcodeOf(const protobuf::protocol::GameserverMessage& Envelope);

private:
    TWireObjectKinds m_ObjectKinds;
    TWireCoordinate m_CurrentPosition = initialPosition;
};

} // namespace quelm::test
