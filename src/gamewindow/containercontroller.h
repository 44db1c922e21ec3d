#pragma once

#include "container/containerid.h"
#include "gamewindow/objectslotinteraction.h"
#include "gamewindow/sidebarwidgetcontrollerbase.h"

#include <QtCore/QList>

#include <memory>

namespace quelm::container
{
class TContainerProtocolMessageHandler;
struct TContainerViewData;
} // namespace quelm::container
namespace quelm::game
{
class IGameSession;
}
namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// One open container as a sidebar widget: caption, pages and slots; the mouse on its slots becomes
// game actions, its buttons ask the server to close it, go up or turn a page.
class TContainerController : public TSidebarWidgetControllerBase
{
    Q_OBJECT

public:
    TContainerController(container::TContainerID ContainerID, TSlotInteractionServices Services,
                         QQuickItem* pGameWindowQuickItem, QQmlEngine* pEngine);
    ~TContainerController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void update(const container::TContainerViewData& ViewData);

    container::TContainerID containerId() const { return m_ContainerId; }
    // The window that holds the object the player offers in the open trade stays: closing it would
    // hide from the player what the trade takes.
    bool closableToMakeRoom() const override;
    bool opensAndClosesWithTheServer() const override { return true; }
    const QList<QObject*>& slotObjects() const { return m_SlotObjects; }

    Q_INVOKABLE void onContainerSlotMouseButtonClicked(QString SlotIdentifier, int MouseButtonRaw);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void onRequestClose() override;
    void onLevelUpClicked() override;

private slots:
    void onContainerComponentDestroyed();
    void onSlotClicked(int SlotIDRaw, int MouseButtonRaw, int KeyboardModifiersRaw);
    void onSlotEntered(int SlotIDRaw);
    void onSlotExited(int SlotIDRaw);
    void onSlotStartDrag(int SlotIDRaw);
    void onSlotDragDropped(int SlotIDRaw);
    void onSlotTargetSelected(int SlotIDRaw);
    void onNextPageClicked();
    void onPreviousPageClicked();

private:
    input::TGameActionList offeredGameActions(int Slot) const;
    // False without a session or its handler.
    bool askServer(void (container::TContainerProtocolMessageHandler::*pRequest)(container::TContainerID));
    void replaceSlotObjects(std::size_t Count);

    std::shared_ptr<game::IGameSession> m_pGameSession;
    QMetaObject::Connection m_OfferConnection;
    container::TContainerID m_ContainerId;
    bool m_HiddenByCloseRequest = false;
    QObject* m_pDocument = nullptr;
    // Owned here: replaced lists go only after the document holds the new one.
    QList<QObject*> m_SlotObjects;
    TObjectSlotInteraction m_Interaction;
};

} // namespace quelm::gamewindow
