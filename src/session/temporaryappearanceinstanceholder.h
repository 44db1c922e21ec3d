#pragma once

#include "container/containerslotdata.h"

#include <memory>

namespace quelm::appearances
{
class TAppearanceInstanceFactory;
class TCumulativeObjectAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::game
{

// Keeps one stack of objects alive that lies nowhere in the model (the stack being split), and gives
// it the same slot record that container slots use.
class TTemporaryAppearanceInstanceHolder
{
public:
    explicit TTemporaryAppearanceInstanceHolder(
        std::shared_ptr<appearances::TAppearanceInstanceFactory> pAppearanceInstanceFactory);
    virtual ~TTemporaryAppearanceInstanceHolder();

    // Replaces the held stack; the previous one is released.
    virtual void setObject(quint16 ObjectTypeID, quint8 Count);
    // Unlike a container slot, the count shows also when it is 1. Before the first setObject the
    // record stays a default one: no text and nothing to draw.
    virtual void getSlotRecord(container::TContainerSlotData& SlotRecord) const;

private:
    std::shared_ptr<appearances::TAppearanceInstanceFactory> m_pAppearanceInstanceFactory;
    std::shared_ptr<appearances::TCumulativeObjectAppearanceInstance> m_pInstance;
};

} // namespace quelm::game
