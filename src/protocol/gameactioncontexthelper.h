#pragma once

#include <memory>

namespace quelm::input
{
class IGameActionContext;
}

namespace quelm::protobuf::protocol
{
class ObjectIdentifier;
class ObjectPosition;
} // namespace quelm::protobuf::protocol

namespace quelm::protocol
{

// Writes the place and the kind that a game action's contexts name into the fields that client
// messages use for them. Contexts of other kinds leave the message untouched.
class TGameActionContextHelper
{
public:
    TGameActionContextHelper() = default;
    virtual ~TGameActionContextHelper() = default;

    TGameActionContextHelper(const TGameActionContextHelper&) = delete;
    TGameActionContextHelper& operator=(const TGameActionContextHelper&) = delete;

    // An inventory slot outside the protocol's slots throws std::invalid_argument and leaves the
    // position as it was.
    virtual void fillObjectPosition(const std::shared_ptr<quelm::input::IGameActionContext>& pContext,
                                    quelm::protobuf::protocol::ObjectPosition& Position) const;
    virtual void fillObjectIdentifier(const std::shared_ptr<quelm::input::IGameActionContext>& pContext,
                                      quelm::protobuf::protocol::ObjectIdentifier& Identifier) const;
};

} // namespace quelm::protocol
