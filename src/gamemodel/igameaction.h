#pragma once

#include <QtCore/QMetaType>

#include <cstdint>
#include <memory>

namespace quelm::input
{

// A player intent or an internal request, published as a shared pointer through the game-action
// routers; every handler asks for the type code and ignores the codes that are not its own.
// Actions are made with std::make_shared of the concrete class, whose control block destroys the
// concrete type; the destructor is protected so nobody deletes one through this interface.
class IGameAction
{
public:
    virtual std::int32_t getType() const = 0;

protected:
    IGameAction() = default;
    IGameAction(const IGameAction&) = default;
    IGameAction& operator=(const IGameAction&) = default;
    ~IGameAction() = default;
};

} // namespace quelm::input

Q_DECLARE_METATYPE(std::shared_ptr<quelm::input::IGameAction>)
