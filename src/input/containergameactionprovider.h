#pragma once

#include "container/containerid.h"
#include "gamemodel/gameactionlist.h"

#include <QtGlobal>

#include <memory>

namespace quelm::input
{
class TGenericObjectGameActionProvider;
}

namespace quelm::container
{

class TContainerStorage;

// The actions the player may choose on one inventory or container slot, in the order they are
// offered. It lives beside the click rules whose selection it uses.
class TContainerGameActionProvider
{
public:
    TContainerGameActionProvider(
        std::shared_ptr<TContainerStorage> pContainerStorage,
        std::shared_ptr<input::TGenericObjectGameActionProvider> pGenericObjectGameActionProvider);
    virtual ~TContainerGameActionProvider();

    // Empty for an empty slot; else the context menu followed by the actions offered there.
    virtual input::TGameActionList gameActionsForInventorySlot(qint32 Slot) const;
    // Empty for an empty slot or a container that is not open; a container with a parent offers
    // moving the object up first.
    virtual input::TGameActionList gameActionsForContainerSlot(TContainerID ContainerID, quint32 Slot) const;

private:
    std::shared_ptr<TContainerStorage> m_pContainerStorage;
    std::shared_ptr<input::TGenericObjectGameActionProvider> m_pGenericObjectGameActionProvider;
};

} // namespace quelm::container
