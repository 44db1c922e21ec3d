#pragma once

#include <memory>

namespace quelm::protobuf::protocol
{
class GameserverMessage;
}

namespace quelm::test
{

// The message as the client reads it from the wire: written by the test server's encoder and read by
// the client's translator over the generated appearance data, for a handler that no replay reaches
// (the live session's login handler).
std::shared_ptr<protobuf::protocol::GameserverMessage>
translatedFromWire(const protobuf::protocol::GameserverMessage& Envelope);

} // namespace quelm::test
