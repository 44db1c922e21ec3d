/*
 * A simple action that also carries a store service type for the store to open on.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <cstdint>

namespace quelm::input
{

class TGameActionOpenStoreWithServiceType : public TGameActionSimple
{
public:
    // The service type is stored as given, with no range check.
    explicit TGameActionOpenStoreWithServiceType(std::int32_t ServiceType)
        : TGameActionSimple(GameActionOpenStoreWithServiceType), m_ServiceType(ServiceType)
    {
    }

    // Its meaning is left entirely to whoever handles the action.
    std::int32_t getServiceType() const { return m_ServiceType; }

private:
    std::int32_t m_ServiceType;
};

} // namespace quelm::input
