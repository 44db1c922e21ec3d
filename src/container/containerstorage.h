#pragma once

#include "appearances/appearanceinstance.h"
#include "container/containerid.h"
#include "gamemodel/ifreecontaineridprovider.h"
#include "renderer/inextframeupdatable.h"

#include <QtCore/QObject>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quelm::container
{

class TContainer;
class TInventoryContainer;

// The containers the server has opened for the player, by id, and the player's inventory. The
// server alone opens and closes containers; operations on an id that is not open do nothing.
class TContainerStorage : public QObject,
                          public renderer::INextFrameUpdatable,
                          public IFreeContainerIdProvider
{
    Q_OBJECT

public:
    TContainerStorage();
    ~TContainerStorage() override;

    virtual std::shared_ptr<TInventoryContainer> getInventoryContainer() const;
    // Once per frame with the time predicted for the frame.
    virtual void advanceAnimations(const qint64& Time);
    virtual void addContainer(std::shared_ptr<TContainer> pContainer);
    virtual std::shared_ptr<TContainer> getContainer(TContainerID ContainerID) const;
    virtual void removeContainer(TContainerID ContainerID);
    virtual void changeInContainer(TContainerID ContainerID, quint32 Slot,
                                   appearances::TAppearanceInstancePointer pObject);
    virtual void deleteInContainer(TContainerID ContainerID, quint32 Slot,
                                   appearances::TAppearanceInstancePointer pObject);
    virtual void createInContainer(TContainerID ContainerID, quint32 Slot,
                                   appearances::TAppearanceInstancePointer pObject);
    // 0 when the id is not open.
    virtual quint32 getNextPageFirstIndex(TContainerID ContainerID) const;
    virtual quint32 getPreviousPageFirstIndex(TContainerID ContainerID) const;
    // The lowest id that is not open; the highest when every id up to it is open.
    virtual std::optional<TContainerID> getFreeContainerID() const;
    virtual void setInventoryTutorialMarker(qint32 MarkerID, qint32 Slot);
    // Slot 255 stands for the container itself and marks its first slot.
    virtual void setContainerTutorialMarker(qint32 MarkerID, TContainerID ContainerID, quint32 Slot);
    virtual void removeAllTutorialMarkers();

    void advanceToNextFrame(qint64 Time) override;
    std::optional<std::uint8_t> nextFreeContainerId() const override;

signals:
    void containerUpdated(quelm::container::TContainerID ContainerID, bool IsNewContainer);
    void containerRemoved(quelm::container::TContainerID ContainerID);

private:
    // A snapshot in ascending id order: listeners of the signals emitted while walking it may
    // open or close containers.
    std::vector<std::pair<TContainerID, std::shared_ptr<TContainer>>> openContainers() const;

    TContainerID m_HighestContainerID = 31;
    std::shared_ptr<TInventoryContainer> m_pInventoryContainer;
    std::map<TContainerID, std::shared_ptr<TContainer>> m_Containers;
};

} // namespace quelm::container
