#pragma once

#include "container/containerid.h"
#include "container/containerslotdata.h"
#include "container/containerviewdata.h"

#include <map>
#include <memory>
#include <optional>

namespace quelm::container
{

class TContainerStorage;

// Prepares what the inventory panel and the container windows show, one record per slot.
class TContainerRenderProvider
{
public:
    explicit TContainerRenderProvider(std::shared_ptr<TContainerStorage> pContainerStorage);
    virtual ~TContainerRenderProvider();

    // One record for each inventory slot 1 to 11.
    virtual std::map<quint32, TContainerSlotData> inventorySlotData() const;
    // Nothing, with a warning, for a container that is not open.
    std::optional<TContainerViewData> containerViewData(TContainerID ContainerID, bool IsNewContainer) const;

private:
    std::shared_ptr<TContainerStorage> m_pContainerStorage;
};

} // namespace quelm::container
